/*
 * Builds the named tick boxes of the paste windows and reads the four risk-part boxes back into a
 * RiskParts value.
 */
#include "assign/CopyChoice.h"

#include <QCheckBox>

namespace risks {

QCheckBox *copyCheckBox(QWidget *parent, const char *name, const char *caption)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    // Object names are plain ASCII, while captions carry Latvian letters and so are decoded as
    // UTF-8.
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

std::tuple<QCheckBox *, QCheckBox *, QCheckBox *, QCheckBox *> makeRiskPartBoxes(QWidget *parent)
{
    return {copyCheckBox(parent, "chRNovert", "Ievietot darba vietas riska novērtējumu"),
            copyCheckBox(parent, "chKait", "Ievietot darba vietas riskiem piesaistītos kaitīgumus"),
            copyCheckBox(parent, "chPasak", "Ievietot darba vietas riska samazināšanas pasākumus"),
            copyCheckBox(parent, "chIAL",
                         "Ievietot darba vietas riskiem piesaistītās individuālo aizsardzības līdzekļus grupas")};
}

copypaste::RiskParts riskParts(const std::array<const QCheckBox *, 4> &boxes)
{
    // The box order must match RiskParts: assessment, harms, measures, groups.
    return {boxes[0]->isChecked(), boxes[1]->isChecked(), boxes[2]->isChecked(), boxes[3]->isChecked()};
}

} // namespace risks

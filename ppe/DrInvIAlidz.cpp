/*
 * Collects the purchase period and two options for the protective-equipment inventory list and
 * turns them into a report request. FormShow resets the widgets and stores the print context that
 * request copies into each request. Both the preview and the print button build the request fresh
 * from the widgets and hand it, with the connection, to deliverReport.
 */
#include "ppe/DrInvIAlidz.h"

#include "shell/User.h"
#include "data/Dati.h"
#include "ppe/PpeReports.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmDrInvIAlidz::TfmDrInvIAlidz(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrInvIAlidz"));
    setWindowTitle(u"Datu atlase inventarizācijas sarakstam"_s);
    auto *layout = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    dpNo = ppeDateEdit("dpNo", this);
    dpLidz = ppeDateEdit("dpLidz", this);
    period->addWidget(new QLabel(u"Iegādes periods no"_s, this));
    period->addWidget(dpNo);
    period->addWidget(new QLabel(u"līdz"_s, this));
    period->addWidget(dpLidz);
    period->addStretch();
    layout->addLayout(period);
    chNulle = new QCheckBox(u"Iekļaut atskaitē IAL, kuriem saņemtais skaits ir ievadīts 0"_s, this);
    chNulle->setObjectName(QStringLiteral("chNulle"));
    chDat = new QCheckBox(u"Drukāt dat."_s, this);
    chDat->setObjectName(QStringLiteral("chDat"));
    layout->addWidget(chNulle);
    layout->addWidget(chDat);
    // One callback serves both buttons, and the flag tells which was pressed. The two inner
    // lambdas hold r and db by reference, which holds only while deliverReport runs inside this
    // call.
    const SelectionButtons buttons = SelectionButtons::add(this, layout, [this](bool preview) {
        const report::InvIALidzRequest r = request();
        const Connection &db = m_dm.ADOConnection1;
        deliverReport([&](const report::ReportRun &run) { return report::buildInvIALidz(db, r, run); }, r.context,
                      preview, [&](report::SheetSink &sink) { return report::invIALidzSheet(db, r, sink); });
    });
    buSkatit = buttons.buSkatit;
    buDrukat = buttons.buDrukat;
    buCancel = buttons.buCancel;
}

void TfmDrInvIAlidz::FormShow(const PpeMainState &state)
{
    m_context = state.context;
    // The period defaults to the whole current calendar year, 1 January to 31 December of the year
    // read from the clock at the showing.
    const int year = QDate::currentDate().year();
    dpNo->setDate(QDate(year, 1, 1));
    dpLidz->setDate(QDate(year, 12, 31));
    // Both options are reset on every showing, so ticks from an earlier showing are not kept.
    chNulle->setChecked(false);
    chDat->setChecked(true);
}

report::InvIALidzRequest TfmDrInvIAlidz::request() const
{
    // The request reads the widgets as they stand at the click, so edits made after FormShow are
    // included.
    report::InvIALidzRequest r;
    r.from = dpNo->date();
    r.to = dpLidz->date();
    r.includeZero = chNulle->isChecked();
    r.printDate = chDat->isChecked();
    r.context = m_context;
    return r;
}

} // namespace risks

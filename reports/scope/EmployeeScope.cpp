/*
 * Builds and runs the employee-choice group box. It offers every employee, one unit from the main
 * window's list, or one of the pick options, which work on employees ticked in a separate window.
 * show() loads a main-window snapshot and resets the choice. The Saraksts button opens the ticking
 * window, asks for confirmation and keeps the confirmed keys. complete() checks the choice before
 * a report runs, and chosenUnit() and chosen() give what was chosen. show() must run before the
 * other methods, since the unit keys and the language come from its state.
 */
#include "reports/scope/EmployeeScope.h"

#include "shell/User.h"
#include "medical/MedicalWindows.h"
#include "medical/PersParbNosacVisi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Shows the employee choice window over every employee (by unit name and
// surname) and, when at least one was ticked, asks to go on with them. The
// ticked keys in list order after Yes; nothing after Cancel, an empty choice
// or No.
std::optional<QList<qint64>> pickEmployees(QWidget &owner, const Connection &db, bool english)
{
    // The ticking window returns keys as int; they are widened to qint64 below.
    const QList<int> ticked = fmPersParbNosacVisi(owner).choose(db);
    if (ticked.isEmpty())
        return std::nullopt;
    const QString n = QString::number(ticked.size());
    const QString question = english ? u"There are marked "_s + n + u" employees in the list.\nTo continue?"_s
                                     : u"Sarakstā atzīmēts(i) "_s + n + u" darbinieks(i).\nVai turpināt?"_s;
    if (!ask(english ? u"Warning!"_s : u"Uzmanību!"_s, question))
        return std::nullopt;
    QList<qint64> keys;
    for (int key : ticked)
        keys << key;
    return keys;
}

} // namespace

EmployeeScope::EmployeeScope(const Connection &db, QWidget *window, const char *allName,
                               const QList<Option> &options)
    : QObject(window), m_db(db), m_window(window)
{
    // The group box is a child of window, and every control is a child of the box, so Qt deletes
    // them together with the window.
    m_box = new QGroupBox(window);
    const auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    auto *layout = new QVBoxLayout(m_box);
    rbAll = named(new QRadioButton(u"Darbinieki - Visi"_s, m_box), allName);
    rbStrVien = named(new QRadioButton(u"Darbinieki - pēc struktūrvienības"_s, m_box), "rbStrVien");
    cbStrVien = named(new QComboBox(m_box), "cbStrVien");
    cbStrVien->setMinimumWidth(320);
    // One radio button is made per option, in the given order; buSarakstsClick falls back to the
    // last of them.
    for (const Option &o : options)
        pickOptions << named(new QRadioButton(QString::fromUtf8(o.caption), m_box), o.name);
    buSaraksts = named(new QPushButton(window->style()->standardIcon(QStyle::SP_FileDialogDetailedView), u"Saraksts"_s,
                                       m_box),
                       "buSaraksts");
    buSaraksts->setAutoDefault(false);
    lbDarbinieks = named(new QLabel(m_box), "lbDarbinieks");
    QFont boldFont = lbDarbinieks->font();
    boldFont.setBold(true);
    lbDarbinieks->setFont(boldFont);
    layout->addWidget(rbAll);
    layout->addWidget(rbStrVien);
    auto *unit = new QHBoxLayout;
    // The 20-unit spacing indents the unit list and the Saraksts row under the options.
    unit->addSpacing(20);
    unit->addWidget(cbStrVien, 1);
    layout->addLayout(unit);
    for (QRadioButton *rb : pickOptions)
        layout->addWidget(rb);
    auto *pick = new QHBoxLayout;
    pick->addSpacing(20);
    pick->addWidget(buSaraksts);
    pick->addWidget(lbDarbinieks, 1);
    layout->addLayout(pick);

    // A unit chosen in the list does not tick rbStrVien by itself.
    connect(rbAll, &QRadioButton::clicked, this, [this] {
        // Choosing every employee clears the picked-count label and the unit selection.
        lbDarbinieks->clear();
        cbStrVien->setCurrentIndex(-1);
    });
    // Choosing the unit option clears only the label, and the unit list keeps its selection.
    connect(rbStrVien, &QRadioButton::clicked, lbDarbinieks, &QLabel::clear);
    for (QRadioButton *rb : pickOptions)
        connect(rb, &QRadioButton::clicked, this, [this] { cbStrVien->setCurrentIndex(-1); });
    connect(buSaraksts, &QPushButton::clicked, this, [this] { runCommand([this] { buSarakstsClick(); }); });
}

void EmployeeScope::show(const SelectionMainState &state)
{
    m_state = state;
    cbStrVien->clear();
    cbStrVien->addItems(state.unitNames);
    // An index beyond the items leaves no unit chosen. For example, with 5 units and unitIndex 7
    // the index becomes -1, and the every-employee option is checked below.
    cbStrVien->setCurrentIndex(state.unitIndex < cbStrVien->count() ? state.unitIndex : -1);
    // A chosen unit starts on the unit option and anything else on every employee. This, together
    // with the cleared label and keys, makes each showing start fresh.
    QRadioButton *first = cbStrVien->currentIndex() < 0 ? rbAll : rbStrVien;
    first->setChecked(true);
    first->setFocus();
    lbDarbinieks->clear();
    m_chosen.clear();
}

bool EmployeeScope::picking() const
{
    return std::any_of(pickOptions.begin(), pickOptions.end(), [](QRadioButton *rb) { return rb->isChecked(); });
}

bool EmployeeScope::complete() const
{
    const PrintContext &c = m_state.context;
    // The label text stands in for a confirmed list. It is set only after confirmation, and it is
    // cleared by show, rbAll, rbStrVien and the start of each new pick.
    if (rbStrVien->isChecked() && cbStrVien->currentIndex() < 0) {
        showError(c.tx(u"Kļūda"_s, u"Error"_s),
                  c.tx(u"Nav izvēlēta struktūrvienība!"_s, u"The department must be selected!"_s));
        return false;
    }
    if (picking() && lbDarbinieks->text().isEmpty()) {
        showError(c.tx(u"Kļūda"_s, u"Error"_s), c.tx(u"Nav izvēlēts darbinieks!"_s, u"You employee must be selected!"_s));
        return false;
    }
    return true;
}

int EmployeeScope::chosenUnit() const
{
    const int index = cbStrVien->currentIndex();
    // An index with no matching key, or no index at all, gives 0.
    return index >= 0 && index < m_state.unitIDs.size() ? m_state.unitIDs.at(index) : 0;
}

void EmployeeScope::buSarakstsClick()
{
    // The list goes to the way of reporting already chosen, else to the last.
    if (!picking())
        pickOptions.last()->setChecked(true);
    // The previous list is dropped before asking. A cancelled pick therefore leaves no list, and
    // complete() then refuses a pick option.
    lbDarbinieks->clear();
    m_chosen.clear();
    const bool english = m_state.context.english;
    // The ticking window is given the dialog's parent as its owner when there is one, otherwise
    // the dialog itself.
    QWidget &owner = m_window->parentWidget() ? *m_window->parentWidget() : *m_window;
    const std::optional<QList<qint64>> picked = pickEmployees(owner, m_db, english);
    if (!picked)
        return;
    m_chosen = *picked;
    const qsizetype n = m_chosen.size();
    // %1 takes the count; for example, 4 gives "Atlasīts(i) 4 darbinieks(i)".
    lbDarbinieks->setText(english ? u"List marked with %1 employees"_s.arg(n)
                                  : u"Atlasīts(i) %1 darbinieks(i)"_s.arg(n));
}

} // namespace risks

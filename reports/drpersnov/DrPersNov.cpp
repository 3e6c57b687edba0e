/*
 * The selection dialog for the risk-related parameters report. createControls builds five rows,
 * each with a radio option, a catalogue list and a clear button, plus the short-form, unit and
 * date check boxes. kinds() ties each row to its PersNovKind, so showing, clearing and request
 * building all loop over the same table. FormShow must run before each showing, because it stores
 * the main window's state, refills the lists and resets every choice. Both the preview and print
 * buttons reach buSkatitClick, which checks the unit choice, builds a request and hands it to
 * deliverReport with the printed and workbook builders.
 */
#include "reports/drpersnov/DrPersNov.h"

#include "shell/Named.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "print/ReportDelivery.h"
#include "print/ReportOutput.h"
#include "reports/drpersnov/DrPersNovLayout.h"
#include "reports/drpersnov/DrPersNovSheet.h"
#include "data/DerivedTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// A catalogue list in the order of the data module's query, each entry
// carrying its row's key.
void fillFromCatalogue(QComboBox *list, Dataset *catalogue, const char *key, const char *text)
{
    // The catalogue is left in the open or closed state it was found in: requeried if it was
    // already open, otherwise opened for the fill and closed again afterwards.
    const bool wasOpen = catalogue->isOpen();
    if (wasOpen)
        catalogue->requery();
    else
        catalogue->open();
    list->clear();
    for (int row = 0; row < catalogue->rowCount(); ++row)
        list->addItem(plainText(catalogue->value(row, QString::fromLatin1(text))),
                      catalogue->value(row, QString::fromLatin1(key)).toLongLong());
    // No item is chosen at first, so request() leaves itemID alone until the user picks one.
    list->setCurrentIndex(-1);
    if (!wasOpen)
        catalogue->close();
}

} // namespace

TfmDrPersNov::TfmDrPersNov(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrPersNov"));
    createControls();
}

QList<TfmDrPersNov::Kind> TfmDrPersNov::kinds() const
{
    using report::PersNovKind;
    // Every option has this dialog as its parent, so the radio buttons exclude each other and at
    // most one row matches when request() scans this list.
    return {{PersNovKind::Risks, rbRisks, cbRisks, buRisks},
            {PersNovKind::Kait, rbKait, cbKait, buKait},
            {PersNovKind::IAL, rbIAL, cbIAL, buIAL},
            {PersNovKind::Instr, rbInstr, cbInstr, buInstr},
            {PersNovKind::Instrum, rbInstrum, cbInstrum, buInstrum}};
}

void TfmDrPersNov::createControls()
{
    setWindowTitle(u"Datu atlase riska kaitīguma novērtējumam"_s);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // Creates one kind's row, names its three controls, stores them through the reference
    // parameters and places them in columns 0 to 2 of the given grid row.
    const auto kind = [&](int row, const char *rb, const char *caption, const char *cb, const char *bu,
                          QRadioButton *&option, QComboBox *&list, QToolButton *&clear) {
        option = named(new QRadioButton(QString::fromUtf8(caption), this), rb);
        list = named(new QComboBox(this), cb);
        list->setMinimumWidth(360);
        clear = named(new QToolButton(this), bu);
        clear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
        grid->addWidget(option, row, 0);
        grid->addWidget(list, row, 1);
        grid->addWidget(clear, row, 2);
    };
    kind(0, "rbRisks", "Riska faktors", "cbRisks", "buRisks", rbRisks, cbRisks, buRisks);
    kind(1, "rbKait", "Kaitīgums", "cbKait", "buKait", rbKait, cbKait, buKait);
    kind(2, "rbIAL", "IA līdzekļu gr.", "cbIAL", "buIAL", rbIAL, cbIAL, buIAL);
    kind(3, "rbInstr", "Instrukcijas", "cbInstr", "buInstr", rbInstr, cbInstr, buInstr);
    kind(4, "rbInstrum", "Instrumenti", "cbInstrum", "buInstrum", rbInstrum, cbInstrum, buInstrum);
    // Only the list column takes spare width.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    chPers = named(new QCheckBox(u"Parādīt tikai personālu (nav iespējama atlase pēc struktūrvienībām)"_s, this),
                   "chPers");
    layout->addWidget(chPers);
    auto *unit = new QHBoxLayout;
    chStrVien = named(new QCheckBox(u"Atlasīt datus struktūrvienībai"_s, this), "chStrVien");
    cbStrVien = named(new QComboBox(this), "cbStrVien");
    cbStrVien->setMinimumWidth(260);
    unit->addWidget(chStrVien);
    unit->addWidget(cbStrVien, 1);
    layout->addLayout(unit);
    chDat = named(new QCheckBox(u"Drukāt datumu"_s, this), "chDat");
    layout->addWidget(chDat);

    // The flag passed to buSkatitClick tells preview from printing.
    m_buttons = SelectionButtons::add(this, layout, [this](bool preview) { buSkatitClick(preview); });
    rejectOnAnyEscape(this);
    buSkatit = m_buttons.buSkatit;
    buDrukat = m_buttons.buDrukat;
    buCancel = m_buttons.buCancel;

    for (const Kind &k : kinds()) {
        // toggled fires both for the option switched off and for the one switched on;
        // showChosenList recomputes every row each time, so running it twice gives the same
        // result.
        connect(k.option, &QRadioButton::toggled, this, &TfmDrPersNov::showChosenList);
        QComboBox *list = k.list;
        // Clearing leaves the list with no item, so the report covers every item of that kind.
        connect(k.clear, &QToolButton::clicked, list, [list] { list->setCurrentIndex(-1); });
    }
    connect(chPers, &QCheckBox::toggled, this, &TfmDrPersNov::chPersClick);
    // The unit list is shown only while its check box is ticked.
    connect(chStrVien, &QCheckBox::toggled, cbStrVien, &QWidget::setVisible);
}

void TfmDrPersNov::setEnglishCaptions()
{
    setWindowTitle(u"Select data for harm assessment"_s);
    rbRisks->setText(u"Risk factor"_s);
    rbKait->setText(u"Harm"_s);
    rbIAL->setText(u"PPD"_s);
    rbInstr->setText(u"Instructions"_s);
    rbInstrum->setText(u"Instruments"_s);
    chPers->setText(u"Show personnel list only (not available to use with selecting of the department)"_s);
    chStrVien->setText(u"Select data for department"_s);
    m_buttons.setEnglish(true);
}

void TfmDrPersNov::FormShow(const SelectionMainState &state)
{
    m_state = state;
    if (state.context.english)
        setEnglishCaptions();
    chDat->setChecked(true);
    fillFromCatalogue(cbRisks, m_dm.qRisks, "RisksID", "Risks");
    fillFromCatalogue(cbKait, m_dm.qKaitigums, "KaitigumsID", "Kaitigums");
    fillFromCatalogue(cbIAL, m_dm.qIALidzGrupa, "IALidzGrupaID", "IALidzGrupa");
    fillFromCatalogue(cbInstr, m_dm.qInstrukcija, "InstrukcijaID", "Instrukcija");
    fillFromCatalogue(cbInstrum, m_dm.qInstruments, "InstrumentsID", "Instruments");
    cbStrVien->clear();
    cbStrVien->addItems(state.unitNames);
    // A unitIndex of -1 leaves no unit chosen.
    cbStrVien->setCurrentIndex(state.unitIndex);
    rbRisks->setChecked(true);
    // Called directly because setChecked(true) on an option that is already checked emits no
    // toggled signal.
    showChosenList();
    chPers->setChecked(false);
    chStrVien->setEnabled(true);
    chStrVien->setChecked(false);
    // Hidden directly for the same reason, since unchecking an unchecked box emits nothing.
    cbStrVien->setVisible(false);
}

void TfmDrPersNov::showChosenList()
{
    for (const Kind &k : kinds()) {
        k.list->setVisible(k.option->isChecked());
        k.clear->setVisible(k.option->isChecked());
    }
}

void TfmDrPersNov::chPersClick()
{
    // The short form has no unit to choose by.
    if (chPers->isChecked()) {
        // Unticking also hides cbStrVien through its toggled connection, and disabling stops it
        // from being ticked again while the short form is on.
        chStrVien->setChecked(false);
        chStrVien->setEnabled(false);
    } else {
        chStrVien->setEnabled(true);
    }
}

report::DrPersNovRequest TfmDrPersNov::request() const
{
    report::DrPersNovRequest r;
    for (const Kind &k : kinds())
        if (k.option->isChecked()) {
            r.kind = k.kind;
            // With no item chosen, itemID keeps its default, which drPersNovCondition treats as no
            // item restriction when it is 0.
            if (k.list->currentIndex() >= 0)
                r.itemID = k.list->currentData().toLongLong();
        }
    r.shortForm = chPers->isChecked();
    r.unitChosen = chStrVien->isChecked();
    const int unit = cbStrVien->currentIndex();
    // A ticked unit without a chosen entry leaves strVienID and unitName unset; buSkatitClick
    // stops before building a request in that case.
    if (r.unitChosen && unit >= 0) {
        // value() gives 0 for a position beyond the keys copied from the main window.
        r.strVienID = m_state.unitIDs.value(unit);
        r.unitName = cbStrVien->itemText(unit);
    }
    r.titleDate = chDat->isChecked();
    r.context = m_state.context;
    return r;
}

void TfmDrPersNov::buSkatitClick(bool preview)
{
    // A ticked unit box with nothing chosen stops here with a message, and no report is built.
    if (chStrVien->isChecked() && cbStrVien->currentIndex() < 0) {
        showMessage(QCoreApplication::applicationName(), u"Struktūrvienības izvēle ir obligāta!"_s);
        return;
    }
    const report::DrPersNovRequest r = request();
    const Connection &db = m_dm.ADOConnection1;
    // The printed report and the workbook are both built from the same request r.
    deliverReport([&](const report::ReportRun &run) { return report::buildDrPersNov(db, r, run); }, r.context, preview,
                  [&](report::SheetSink &sink) { return report::drPersNovSheet(db, r, sink); });
}

} // namespace risks

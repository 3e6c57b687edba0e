/*
 * Selection dialog for the workplace risk assessment. createControls builds the scope radios, the
 * option ticks, four signature blocks, the participant list, the spacing and first-page entries,
 * the logo choice and the buttons, and wires the ticks that show, hide or lock other controls.
 * FormShow resets every control from a DrVietaMainState and captions the scope radios from the
 * tree node that was picked. request() reads the widgets, plus the IDs kept from that state, into
 * a DrVietaRequest, which buSkatitClick passes to deliverReport together with the report builder
 * and the workbook writer. blocks() gives the four signature blocks in one fixed order, and the
 * captions, reset, toggle and request code all walk that order.
 */
#include "reports/drvieta/DrVieta.h"

#include "shell/Named.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "shell/DigitEdit.h"
#include "print/ReportDelivery.h"
#include "print/ReportOutput.h"
#include "shell/TickDateEdit.h"
#include "reports/drvieta/DrVietaData.h"
#include "reports/scope/ParticipantList.h"
#include "reports/drvieta/DrVietaLayouts.h"
#include "reports/drvieta/DrVietaSheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmDrVieta::TfmDrVieta(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrVieta"));
    // All controls exist once the constructor returns, so the public pointers are set before
    // FormShow runs.
    createControls();
}

void TfmDrVieta::createControls()
{
    setWindowTitle(u"Datu atlase darba vietas riska novērtējumam"_s);
    auto *layout = new QVBoxLayout(this);

    auto *scope = new QGroupBox(this);
    auto *scopeLayout = new QVBoxLayout(scope);
    rbAll = named(new QRadioButton(u"Atlasīt visus datus"_s, scope), "rbAll");
    rbStrVien = named(new QRadioButton(u"Atlasīt datus struktūrvienībai"_s, scope), "rbStrVien");
    rbVide = named(new QRadioButton(u"Atlasīt datus darba videi"_s, scope), "rbVide");
    rbVieta = named(new QRadioButton(u"Atlasīt datus darba vietai"_s, scope), "rbVieta");
    // The four radio buttons share the group box as parent, so Qt makes them exclusive of each
    // other.
    for (QRadioButton *rb : {rbAll, rbStrVien, rbVide, rbVieta})
        scopeLayout->addWidget(rb);
    layout->addWidget(scope);

    // Each tick gets its object name and the dialog as parent, and its caption is read as UTF-8
    // from the literal.
    const auto check = [this](const char *name, const char *caption) {
        return named(new QCheckBox(QString::fromUtf8(caption), this), name);
    };
    chPers = check("chPers", "Sarakstā parādīt personālu darba vietās");
    chRisks_NAV = check("chRisks_NAV", "Sarakstā parādīt risku faktorus, kas uz darba vietām neattiecas un netiek vērtēti");
    chCelonis = check("chCelonis", "Sarakstā parādīt risku cēloņus");
    chApraksts = check("chApraksts", "Sarakstā parādīt darba vietas aprakstu");
    chAttels = check("chAttels", "Sarakstā parādīt darba vietas attēlu");
    chPasakumi = check("chPasakumi", "Sarakstā parādīt kolektīvos darba aizsardzības pasākumus darba videi");
    chRepNew = check("chRepNew", "Drukāt jauno izdruku");
    chDrukatInstr = check("chDrukatInstr", "Drukāt instrukciju nosaukumus");
    chDat = check("chDat", "Drukāt datumu");
    for (QCheckBox *c : {chPers, chRisks_NAV, chCelonis, chApraksts, chAttels, chPasakumi, chRepNew, chDrukatInstr, chDat})
        layout->addWidget(c);

    // The four signature blocks side by side.
    chParaksts1 = check("chParaksts1", "Drukāt pirmo parakstu - Sagatavoja");
    chParaksts2 = check("chParaksts2", "Drukāt otro parakstu - Piedalījās");
    chParaksts30 = check("chParaksts30", "Drukāt trešo parakstu - Piedalījās");
    chParaksts4 = check("chParaksts4", "Drukāt ceturto parakstu - Piedalījās");
    auto *signatures = new QGridLayout;
    // Builds one signature column. The suffix is appended to every object name, so the object
    // names end in 1, 2, 30 or 4. The widgets reach the member pointers through the reference
    // parameters. The tick goes in row 0, and the three label and entry pairs and the date go in
    // rows 1 to 7.
    const auto block = [&](int column, QCheckBox *tick, const char *suffix, QLabel *&lbI, QLineEdit *&edI, QLabel *&lbA,
                           QLineEdit *&edA, QLabel *&lbU, QLineEdit *&edU, TickDateEdit *&date) {
        const QByteArray n(suffix);
        lbI = named(new QLabel(u"Iestāde"_s, this), QByteArray("lbIestade" + n).constData());
        edI = signerEntry(QByteArray("edIestade" + n).constData(), this);
        lbA = named(new QLabel(u"Amats"_s, this), QByteArray("lbAmats" + n).constData());
        edA = signerEntry(QByteArray("edAmats" + n).constData(), this);
        lbU = named(new QLabel(u"Uzvārds"_s, this), QByteArray("lbUzvards" + n).constData());
        edU = signerEntry(QByteArray("edUzvards" + n).constData(), this);
        date = new TickDateEdit(QStringLiteral("dpDatums") + QString::fromLatin1(suffix), this);
        int row = 0;
        signatures->addWidget(tick, row++, column);
        for (QWidget *w : std::initializer_list<QWidget *>{lbI, edI, lbA, edA, lbU, edU, date})
            signatures->addWidget(w, row++, column);
    };
    block(0, chParaksts1, "1", lbIestade1, edIestade1, lbAmats1, edAmats1, lbUzvards1, edUzvards1, dpDatums1);
    block(1, chParaksts2, "2", lbIestade2, edIestade2, lbAmats2, edAmats2, lbUzvards2, edUzvards2, dpDatums2);
    // The third column carries the suffix 30, which keeps it apart from chParaksts3, the separate
    // tick for the extra participant signatures.
    block(2, chParaksts30, "30", lbIestade30, edIestade30, lbAmats30, edAmats30, lbUzvards30, edUzvards30, dpDatums30);
    block(3, chParaksts4, "4", lbIestade4, edIestade4, lbAmats4, edAmats4, lbUzvards4, edUzvards4, dpDatums4);
    layout->addLayout(signatures);
    // Only the first two blocks get this fixed organisation text, once. FormShow overwrites the
    // third and fourth with the context's organisation on every showing.
    const QString firm = QStringLiteral("SIA \"Velmo-Serviss\"");
    edIestade1->setText(firm);
    edIestade2->setText(firm);

    chParaksts3 = check("chParaksts3", "Drukāt papildus parakstus par piedalīšanos novērtēšanā");
    layout->addWidget(chParaksts3);
    lvDarb = makeParticipantList(this);
    layout->addWidget(lvDarb);

    auto *spacing = new QHBoxLayout;
    Label4 = named(new QLabel(u"Izdrukā palielināt attālumu starp"_s, this), "Label4");
    Label5 = named(new QLabel(u"struktūrvienību un darba vidi"_s, this), "Label5");
    Label6 = named(new QLabel(u"par"_s, this), "Label6");
    // The spacing entry starts at 0 and is given the limits 0 and 9. request() reads its text as
    // the extra space units.
    auto *spacingEntry = new DigitEdit("edAtstarpe", QStringLiteral("0"), 0, 9, this);
    edAtstarpe = spacingEntry;
    Label2 = named(new QLabel(u"vienībām"_s, this), "Label2");
    for (QWidget *w : std::initializer_list<QWidget *>{Label4, Label5, Label6, spacingEntry->withUpDown(), Label2})
        spacing->addWidget(w);
    spacing->addStretch();
    layout->addLayout(spacing);
    auto *firstPage = new QHBoxLayout;
    Label3 = named(new QLabel(u"Sākt drukāt no                lpp."_s, this), "Label3");
    // The page number goes in the text's gap; typed, 0 is taken too.
    auto *pageEntry = new DigitEdit("edlpp", QStringLiteral("1"), 1, 9, this);
    edlpp = pageEntry;
    // The spinner is placed in the run of blanks inside the label's text, so it reads as part of
    // the sentence.
    placeInTextGap(Label3, pageEntry->withUpDown());
    firstPage->addWidget(Label3);
    firstPage->addStretch();
    layout->addLayout(firstPage);

    layout->addWidget(makeLogoChoice(this, rbDrukatVelmo, rbDrukatKovra));

    m_buttons = SelectionButtons::add(this, layout, [this](bool preview) { buSkatitClick(preview); });
    rejectOnAnyEscape(this);
    buSkatit = m_buttons.buSkatit;
    buDrukat = m_buttons.buDrukat;
    buCancel = m_buttons.buCancel;

    // Each Block is captured by value, as a copy of its pointers, so each tick updates only its
    // own column.
    for (const Block &b : blocks())
        connect(b.tick, &QCheckBox::toggled, this, [this, b] { chParakstsClick(b); });
    // The participant list's visibility follows chParaksts3 directly.
    connect(chParaksts3, &QCheckBox::toggled, lvDarb, &QWidget::setVisible);
    // The description and measures ticks both run chAprakstsClick. It reads only the description
    // tick, so toggling the measures tick just applies the picture rule again.
    connect(chApraksts, &QCheckBox::toggled, this, &TfmDrVieta::chAprakstsClick);
    connect(chPasakumi, &QCheckBox::toggled, this, &TfmDrVieta::chAprakstsClick);
    connect(chRepNew, &QCheckBox::toggled, this, &TfmDrVieta::chRepNewClick);
}

// The order 1, 2, 30, 4 matches the grid columns 0 to 3, and request() maps position i to
// signatures[i].
QList<TfmDrVieta::Block> TfmDrVieta::blocks() const
{
    return {{chParaksts1, lbIestade1, lbAmats1, lbUzvards1, edIestade1, edAmats1, edUzvards1, dpDatums1},
            {chParaksts2, lbIestade2, lbAmats2, lbUzvards2, edIestade2, edAmats2, edUzvards2, dpDatums2},
            {chParaksts30, lbIestade30, lbAmats30, lbUzvards30, edIestade30, edAmats30, edUzvards30, dpDatums30},
            {chParaksts4, lbIestade4, lbAmats4, lbUzvards4, edIestade4, edAmats4, edUzvards4, dpDatums4}};
}

void TfmDrVieta::setEnglishCaptions()
{
    setWindowTitle(u"Select data for working place risk assessment"_s);
    rbAll->setText(u"Select all data"_s);
    chPers->setText(u"Show personnel list in the working place"_s);
    chRisks_NAV->setText(u"Show the causes of risk which are not evaluated"_s);
    chCelonis->setText(u"Show the causes of risk"_s);
    chApraksts->setText(u"Show working place description"_s);
    chAttels->setText(u"Show working place picture"_s);
    chDat->setText(u"Print date"_s);
    chParaksts1->setText(u"Print for the first signature"_s);
    chParaksts2->setText(u"Print for the second signature"_s);
    chParaksts30->setText(u"Print for the third signature"_s);
    chParaksts4->setText(u"Print for the forth signature"_s);
    chParaksts3->setText(u"Print additional employee's signature participated in the evaluation"_s);
    for (const Block &b : blocks()) {
        b.lbIestade->setText(u"Organization"_s);
        b.lbAmats->setText(u"Avocation"_s);
        b.lbUzvards->setText(u"Last name"_s);
    }
    lvDarb->setHeaderLabels({u"Employee"_s, u"Avocation"_s, u"Department"_s});
    Label2->setText(u"extra space units"_s);
    m_buttons.setEnglish(true);
}

void TfmDrVieta::FormShow(const DrVietaMainState &state)
{
    m_state = state;
    const bool english = state.context.english;
    if (english)
        setEnglishCaptions();
    // A null name gives the plain caption; any other name is appended after " - ". For example,
    // unit name "A" with English captions gives "Select data for department - A".
    const auto caption = [english](const char *latvian, const char *englishText, const QString &name) {
        const QString plain = english ? QString::fromUtf8(englishText) : QString::fromUtf8(latvian);
        return name.isNull() ? plain : plain + QStringLiteral(" - ") + name;
    };
    const auto unitCaption = [&](const QString &name) {
        return caption("Atlasīt datus struktūrvienībai", "Select data for department", name);
    };
    const auto environmentCaption = [&](const QString &name) {
        return caption("Atlasīt datus darba videi", "Select data for working area", name);
    };
    const auto workplaceCaption = [&](const QString &name) {
        return caption("Atlasīt datus darba vietai", "Select data for working place", name);
    };

    // The picture tick is disabled directly, because unticking an already unticked description
    // fires no toggle and would leave the picture rule unapplied.
    chAttels->setEnabled(false);
    // An invalid picked date falls back to today for all four signature dates.
    const QDate signatureDate = state.pickedDate.isValid() ? state.pickedDate : QDate::currentDate();
    for (const Block &b : blocks()) {
        b.date->setDate(signatureDate);
        b.date->setChecked(true);
    }
    // Unticking a signature tick runs chParakstsClick, which hides the fields but not the date.
    // The loop below therefore hides every block widget, dates included.
    for (QCheckBox *c : {chRisks_NAV, chCelonis, chApraksts, chAttels, chParaksts1, chParaksts2, chParaksts30,
                         chParaksts4, chParaksts3, chPasakumi})
        c->setChecked(false);
    chPers->setChecked(true);
    for (const Block &b : blocks())
        for (QWidget *w : std::initializer_list<QWidget *>{b.lbIestade, b.lbAmats, b.lbUzvards, b.edIestade,
                                                           b.edAmats, b.edUzvards, b.date})
            w->setVisible(false);
    // Hidden directly, since chParaksts3 may already be unticked, and then no toggled signal would
    // fire.
    lvDarb->setVisible(false);
    edIestade30->setText(state.context.organisation);
    edIestade4->setText(state.context.organisation);
    // If the new form was unticked, this runs chRepNewClick. The next two lines still tick and
    // enable the instruction names in every case.
    chRepNew->setChecked(true);
    chDrukatInstr->setChecked(true);
    chDrukatInstr->setEnabled(true);
    chDat->setChecked(true);
    edAtstarpe->setText(QStringLiteral("0"));
    edlpp->setText(QStringLiteral("1"));
    // The participant list is filled again on every showing.
    fillParticipantList(lvDarb, m_dm.ADOConnection1);

    // All is the default and is replaced below when a node or unit is known.
    rbAll->setChecked(true);
    // Level 0 is an environment node. At level 1 the parent is the environment and the node is the
    // workplace. At any higher level the grandparent is the environment and the parent is the
    // workplace. For example, level 2 captions rbVide with grandparentText and rbVieta with
    // parentText, and ticks the workplace.
    if (state.nodeLevel >= 0) {
        rbStrVien->setEnabled(true);
        rbVide->setEnabled(true);
        rbStrVien->setText(unitCaption(state.unitName));
        if (state.nodeLevel == 0) {
            rbVide->setText(environmentCaption(state.nodeText));
            rbVieta->setText(workplaceCaption({}));
            rbVieta->setEnabled(false);
            rbVide->setChecked(true);
        } else {
            rbVide->setText(environmentCaption(state.nodeLevel == 1 ? state.parentText : state.grandparentText));
            rbVieta->setText(workplaceCaption(state.nodeLevel == 1 ? state.nodeText : state.parentText));
            rbVieta->setEnabled(true);
            rbVieta->setChecked(true);
        }
    } else {
        rbVide->setText(environmentCaption({}));
        rbVieta->setText(workplaceCaption({}));
        rbVide->setEnabled(false);
        rbVieta->setEnabled(false);
        if (state.strVienID) {
            rbStrVien->setText(unitCaption(state.unitName));
            rbStrVien->setEnabled(true);
            rbStrVien->setChecked(true);
        } else {
            rbStrVien->setText(unitCaption({}));
            rbStrVien->setEnabled(false);
        }
    }
    rbDrukatVelmo->setChecked(true);
}

// Shows or hides the six name fields with the tick. The date is only ever shown here, and FormShow
// hides it again.
void TfmDrVieta::chParakstsClick(const Block &block)
{
    const bool on = block.tick->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{block.lbIestade, block.lbAmats, block.lbUzvards,
                                                       block.edIestade, block.edAmats, block.edUzvards})
        w->setVisible(on);
    // The date picker, once shown, stays.
    if (on)
        block.date->setVisible(true);
}

// Unticking the description also clears the picture tick, so request() never sets picture without
// description.
void TfmDrVieta::chAprakstsClick()
{
    // The picture prints only with the description.
    if (chApraksts->isChecked()) {
        chAttels->setEnabled(true);
    } else {
        chAttels->setChecked(false);
        chAttels->setEnabled(false);
    }
}

// Without the new form, the instruction names stay ticked and cannot be changed.
void TfmDrVieta::chRepNewClick()
{
    if (chRepNew->isChecked()) {
        chDrukatInstr->setEnabled(true);
    } else {
        chDrukatInstr->setChecked(true);
        chDrukatInstr->setEnabled(false);
    }
}

report::DrVietaRequest TfmDrVieta::request() const
{
    using namespace report;
    DrVietaRequest r;
    // The IDs come from the state kept by FormShow; r.scope decides which of them the report uses.
    r.strVienID = m_state.strVienID;
    r.videID = m_state.videID;
    r.vietaID = m_state.vietaID;
    // Checked from the narrowest scope to the widest; with none of the three ticked the scope is
    // All.
    r.scope = rbVieta->isChecked()     ? DrVietaScope::Workplace
              : rbVide->isChecked()    ? DrVietaScope::Environment
              : rbStrVien->isChecked() ? DrVietaScope::Unit
                                       : DrVietaScope::All;
    // The new form wins. Otherwise the personnel tick picks Portrait, and PortraitSummed when it
    // is unticked.
    r.form = chRepNew->isChecked() ? DrVietaForm::Table
             : chPers->isChecked() ? DrVietaForm::Portrait
                                   : DrVietaForm::PortraitSummed;
    r.workers = chPers->isChecked();
    r.risksNotAssessed = chRisks_NAV->isChecked();
    r.causes = chCelonis->isChecked();
    r.description = chApraksts->isChecked();
    r.picture = chAttels->isChecked();
    r.collectiveMeasures = chPasakumi->isChecked();
    r.instructionNames = chDrukatInstr->isChecked();
    r.titleDate = chDat->isChecked();
    // Text that is not a number converts to 0.
    r.spacing = edAtstarpe->text().toInt();
    r.firstPage = edlpp->text().toInt();
    const QList<Block> all = blocks();
    // Always exactly four signatures, in blocks() order. Each keeps its tick state even when its
    // fields are hidden.
    for (int i = 0; i < 4; ++i) {
        const Block &b = all.at(i);
        r.signatures[i] = {b.tick->isChecked(), b.edIestade->text(), b.edAmats->text(), b.edUzvards->text(),
                           b.date->checkedDate()};
    }
    r.participants = chParaksts3->isChecked();
    // Only ticked participants are added, by caption, whatever the state of chParaksts3, which is
    // sent separately in r.participants.
    for (const report::DrEmployeeChoice &e : lvDarb->participants()->ticked())
        r.participantNames << e.caption;
    r.secondLogo = rbDrukatKovra->isChecked();
    r.context = m_state.context;
    return r;
}

void TfmDrVieta::buSkatitClick(bool preview)
{
    const report::DrVietaRequest r = request();
    const Connection &db = m_dm.ADOConnection1;
    // The report and the workbook are made from the same request.
    deliverReport([&](const report::ReportRun &run) { return report::buildDrVieta(db, r, run); }, r.context, preview,
                  [&](report::SheetSink &sink) { return report::drVietaSheet(db, r, sink); });
}

} // namespace risks

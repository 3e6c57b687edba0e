#include "support/MainFixture.h"

#include "assess/HelpFiles.h"
#include "assess/Pask.h"
#include "assess/VideNovert.h"
#include "assess/VideNovertData.h"
#include "assess/VideNovertIzv.h"
#include "assess/NovertBase.h"
#include "catalog/CatalogGrid.h"
#include "data/Jpeg.h"
#include "data/Texts.h"
#include "reports/ReportPreview.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace risks::test {
namespace {

// The bands and scale rows painted yellow, by object name.
QStringList yellow(QDialog *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        const bool row = name.startsWith(QStringLiteral("pn")) || name.startsWith(QStringLiteral("rb"));
        if (row && TfmVideNovertIzv::colourOf(w) == TfmNovertBase::chosenYellow())
            out << name;
    }
    out.sort();
    return out;
}

// A cell as the grid shows it, through the column's delegate.
QString shown(CatalogGrid *grid, int row, int column)
{
    auto *delegate = qobject_cast<QStyledItemDelegate *>(grid->itemDelegateForColumn(column));
    const QVariant value = grid->model()->index(row, column).data();
    return delegate ? delegate->displayText(value, QLocale()) : value.toString();
}

class VideNovertTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        startMainWindow();
        pickUnit(org.unit);
    }

    int addRiskRow(const QVariant &risksID, const QString &iekarta = {})
    {
        return add(s("VideRisks"), {{s("VideID"), org.cehs}, {s("RisksID"), risksID}, {s("Iekarta"), iekarta}});
    }

    QTreeWidgetItem *environmentNode() const { return window->tvVide->topLevelItem(0); }

    // Runs "Vides novērtējums" on the environment with the window handed to steps.
    void assessEnvironment(const std::function<void(TfmVideNovert *)> &steps)
    {
        select(environmentNode());
        bool shown = false;
        scripted.onModal(s("fmVideNovert"), [&](QDialog *d) {
            shown = true;
            steps(static_cast<TfmVideNovert *>(d));
            d->reject();
            return -1;
        });
        trigger(window.get(), s("miVideNovert"));
        EXPECT_TRUE(shown) << "the assessment window was not shown";
    }

    // Chooses the rows of A, B, C, D for the risk row at gridRow and presses OK.
    void chooseScales(TfmVideNovert *w, int gridRow, std::array<int, 4> rows)
    {
        w->DBGrid1->moveToRow(gridRow);
        scripted.onModal(s("fmVideNovertIzv"), [&](QDialog *d) {
            for (int i = 0; i < 4; ++i)
                click(d, QStringLiteral("rb%1%2").arg(QChar(u'A' + i)).arg(rows[std::size_t(i)]));
            click(d, s("buOk"));
            return -1;
        });
        w->DBGrid1EditButtonClick();
    }

    QVariant vide(const QString &field)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Vide WHERE VideID = ?").arg(field), {org.cehs});
    }
    QVariant videRisks(int key, const QString &field)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM VideRisks WHERE VideRisksID = ?").arg(field), {key});
    }
    int count(const char *table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE VideID = ?").arg(s(table)), {org.cehs}).toInt();
    }
};

TEST_P(VideNovertTest, ScalesShowTheLevelAndBandAndOkStoresTheRowAndTheResult)
{
    const int row = addRiskRow(org.troksnis, s("Kompresors"));
    assessEnvironment([&](TfmVideNovert *w) {
        EXPECT_EQ(w->StaticText1->text(), s(" Cehs  "));
        EXPECT_TRUE(w->ToolButton3->isEnabled()); // the environment report is connected
        EXPECT_EQ(shown(w->DBGrid1, 0, 1), s("Troksnis"));
        EXPECT_EQ(w->StaticText2->text(), s(" 0.0 -  ")); // a row, nothing assessed yet

        w->DBGrid1->moveToRow(0);
        scripted.onModal(s("fmVideNovertIzv"), [&](QDialog *d) {
            auto *izv = static_cast<TfmVideNovertIzv *>(d);
            EXPECT_TRUE(izv->rbNav[0]->isChecked());
            EXPECT_TRUE(izv->lbLimenis->text().isEmpty());
            EXPECT_TRUE(yellow(d).isEmpty());
            click(d, s("rbA5"));
            click(d, s("rbB5"));
            click(d, s("rbC3"));
            EXPECT_TRUE(izv->lbLimenis->text().isEmpty()); // D has no choice yet
            click(d, s("rbD3"));
            EXPECT_EQ(izv->lbLimenis->text(), s("    20.0"));
            EXPECT_EQ(yellow(d), QStringList({s("pnA5"), s("pnB5"), s("pnC3"), s("pnD3"), s("pnRez4"), s("rbA5"),
                                              s("rbB5"), s("rbC3"), s("rbD3")}));
            click(d, s("buOk"));
            return -1;
        });
        w->DBGrid1EditButtonClick();
        EXPECT_EQ(w->StaticText2->text(), s(" 20.0 - Nozīmīgs risks "));
        EXPECT_EQ(shown(w->DBGrid1, 0, 6), s("20.0"));
        EXPECT_EQ(shown(w->DBGrid1, 0, 2), s("2.0"));
        EXPECT_EQ(shown(w->DBGrid1, 0, 3), s("2.5"));

        // Opened again, the stored rows are chosen; Cancel keeps them.
        scripted.onModal(s("fmVideNovertIzv"), [&](QDialog *d) {
            EXPECT_TRUE(static_cast<TfmVideNovertIzv *>(d)->rbRows[3].at(2)->isChecked());
            EXPECT_TRUE(yellow(d).contains(s("pnRez4")));
            click(d, s("rbA9"));
            click(d, s("buCancel"));
            return -1;
        });
        w->DBGrid1EditButtonClick();
    });

    const std::pair<const char *, double> stored[] = {
        {"NovertA_Row", 5}, {"NovertB_Row", 5}, {"NovertC_Row", 3}, {"NovertD_Row", 3}, {"NovertA", 2},
        {"NovertB", 2.5},   {"NovertC", 1},     {"NovertD", 4},     {"Limenis", 20}};
    for (const auto &[field, value] : stored)
        EXPECT_EQ(videRisks(row, s(field)).toDouble(), value) << field;
    EXPECT_EQ(vide(s("NovertMax")).toDouble(), 20.0);
    EXPECT_EQ(vide(s("Novertejums")).toString(), s("Nozīmīgs risks"));
    // The information panel shows the new result at once.
    EXPECT_EQ(window->lbNovertejums->text(), s("   20.0"));
    EXPECT_EQ(window->lbPask->text(), s("Nozīmīgs risks"));

    // The command belongs to environments only.
    select(workplaceNode(org.metinasana));
    EXPECT_FALSE(window->miVideNovert->isEnabled());
    EXPECT_FALSE(window->poVideNovert->isEnabled());
}

TEST_P(VideNovertTest, ResultFollowsTheLargestLevelAndDropsToTheNextWhenItsRowIsDeleted)
{
    const int largest = addRiskRow(org.troksnis);
    const int other = addRiskRow(QVariant()); // a row whose risk was never chosen
    assessEnvironment([&](TfmVideNovert *w) {
        chooseScales(w, 0, {9, 7, 7, 5}); // 13500
        chooseScales(w, 1, {5, 5, 3, 3}); // 20, edited last
        EXPECT_EQ(w->StaticText2->text(), s(" 13500.0 - Nepieņemams risks "));
        EXPECT_EQ(vide(s("NovertMax")).toDouble(), 13500.0);

        w->DBGrid1->moveToRow(0);
        scripted.answer(false);
        click(w, s("SpeedButton1"));
        EXPECT_EQ(scripted.last().text, s("Troksnis\nVai tiešām dzēst riska faktoru?"));
        EXPECT_EQ(count("VideRisks"), 2);

        scripted.answer(true);
        click(w, s("SpeedButton1"));
        EXPECT_TRUE(videRisks(largest, s("VideRisksID")).isNull());
        EXPECT_EQ(w->StaticText2->text(), s(" 20.0 - Nozīmīgs risks "));
        EXPECT_EQ(vide(s("NovertMax")).toDouble(), 20.0);
        EXPECT_EQ(vide(s("Novertejums")).toString(), s("Nozīmīgs risks"));

        // Ctrl+Delete in the grid deletes too; the last row leaves no result.
        scripted.answer(true);
        QTest::keyClick(w->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(scripted.last().text, s("Nezināms risks\nVai tiešām dzēst riska faktoru?"));
        EXPECT_TRUE(videRisks(other, s("VideRisksID")).isNull());
        EXPECT_EQ(w->StaticText2->text(), QString(10, QLatin1Char(' ')));
        EXPECT_EQ(vide(s("NovertMax")).toDouble(), 0.0);
        EXPECT_EQ(vide(s("Novertejums")).toString(), s("Neievērojams risks"));

        scripted.clear();
        click(w, s("SpeedButton1"));
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.last().title, s("Error"));
        EXPECT_EQ(scripted.last().text, s("Darba videi piesaistītie riska faktori nav atrasti."));
    });
    EXPECT_TRUE(window->lbNovertejums->text().isEmpty());
    EXPECT_TRUE(window->lbPask->text().isEmpty());
}

TEST_P(VideNovertTest, RowsTypedInTheGridsBelongToTheEnvironmentAndPeopleAreDeletedOneByOne)
{
    const int person = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("Vards"), s("Jānis")},
                                            {s("Uzvards"), s("Bērziņš")}});
    assessEnvironment([&](TfmVideNovert *w) {
        CatalogModel *risks = w->DBGrid1->catalogModel();
        w->DBGrid1->appendRow();
        ASSERT_TRUE(risks->setData(risks->index(0, 0), s("Presēšana")));
        ASSERT_TRUE(risks->setData(risks->index(0, 1), org.vibracija));
        CatalogModel *people = w->DBGrid2->catalogModel();
        w->DBGrid2->appendRow();
        ASSERT_TRUE(people->setData(people->index(0, 0), person));
        // Opening the scales writes the new risk row first.
        chooseScales(w, 0, {2, 1, 1, 1});
        EXPECT_EQ(shown(w->DBGrid1, 0, 6), s("0.0"));
        EXPECT_EQ(shown(w->DBGrid1, 0, 0), s("Presēšana"));
        EXPECT_EQ(shown(w->DBGrid1, 0, 1), s("Vibrācija"));

        ASSERT_TRUE(w->DBGrid2->post());
        EXPECT_EQ(shown(w->DBGrid2, 0, 0), s("Bērziņš Jānis"));
        EXPECT_EQ(count("VidePersonals"), 1);
        scripted.answer(true);
        QTest::keyClick(w->DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(scripted.last().text, s("Bērziņš Jānis\nVai tiešām dzēst darbinieku?"));
        EXPECT_EQ(count("VidePersonals"), 0);
        scripted.clear();
        click(w, s("ToolButton1"));
        ASSERT_EQ(scripted.shown().size(), 1);
        EXPECT_EQ(scripted.last().title, s("Error"));
        EXPECT_EQ(scripted.last().text, s("Darba videi piesaistītie darbinieki nav atrasti."));
    });
    EXPECT_EQ(db().scalar(s("SELECT RisksID FROM VideRisks WHERE VideID = ?"), {org.cehs}).toInt(), org.vibracija);
    // 0.1 x 0.1 x 0.1 x 1 is above 0 but shows as 0.0 and falls in band 1.
    EXPECT_GT(db().scalar(s("SELECT Limenis FROM VideRisks WHERE VideID = ?"), {org.cehs}).toDouble(), 0.0);
    EXPECT_EQ(vide(s("Novertejums")).toString(), s("Neievērojams risks"));
}

TEST_P(VideNovertTest, ThePrintButtonPreviewsThisEnvironmentsReportOnceItHasRows)
{
    assessEnvironment([&](TfmVideNovert *w) {
        click(w, s("ToolButton3"));
        EXPECT_EQ(scripted.last().text, s("Izdruka netiek gatavota, jo darba videi nav veikts riska faktoru novērtējums."));
    });
    addRiskRow(org.troksnis, s("Kompresors"));
    assessEnvironment([&](TfmVideNovert *w) {
        QStringList shown;
        scripted.onModal(s("fmPreview"), [&](QDialog *d) {
            shown = static_cast<TfmPreview *>(d)->document().texts();
            return int(QDialog::Accepted);
        });
        click(w, s("ToolButton3"));
        EXPECT_TRUE(shown.contains(s("Darba vides riska faktoru novērtējums")));
        EXPECT_TRUE(shown.contains(s("Kompresors")));
    });
}

TEST_P(VideNovertTest, HeaderFieldsAreWrittenOnClosingAndEmptiedWithTheWholeAssessment)
{
    addRiskRow(org.troksnis);
    add(s("VidePersonals"), {{s("VideID"), org.cehs}, {s("PersonalsID"), 1}});
    assessEnvironment([&](TfmVideNovert *w) {
        fill(w, s("DBEdit1"), s("  Cehs Nr. 2 "));
        fill(w, s("DBEdit2"), s("Prese"));
        fill(w, s("DBEdit3"), s("12"));
        fill(w, s("DBEdit4"), s("Ilze Kalniņa"));
        fill(w, s("DBEdit5"), s("Jānis Bērziņš"));
        chooseScales(w, 0, {9, 7, 7, 5});
    });
    EXPECT_EQ(vide(s("Cehs")).toString(), s("Cehs Nr. 2"));
    EXPECT_EQ(vide(s("DarbSkaits")).toInt(), 12);
    EXPECT_EQ(vide(s("NovertPap")).toString(), s("Jānis Bērziņš"));

    assessEnvironment([&](TfmVideNovert *w) {
        EXPECT_EQ(w->DBEdit1->text(), s("Cehs Nr. 2"));
        scripted.answer(false);
        click(w, s("ToolButton2"));
        EXPECT_EQ(scripted.last().text, s("Vai tiešām dzēst darba vides novērtējumu?"));
        EXPECT_EQ(count("VideRisks"), 1);
        scripted.answer(true);
        click(w, s("ToolButton2"));
        EXPECT_EQ(w->StaticText2->text(), QString(10, QLatin1Char(' ')));
        for (QLineEdit *edit : {w->DBEdit1, w->DBEdit2, w->DBEdit4, w->DBEdit5})
            EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
        EXPECT_EQ(w->DBEdit3->text(), s("0"));
        EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
        EXPECT_EQ(w->DBGrid2->model()->rowCount(), 0);
    });
    EXPECT_EQ(count("VideRisks"), 0);
    EXPECT_EQ(count("VidePersonals"), 0);
    for (const char *field : {"Cehs", "Iekarta", "NovertVeic", "NovertPap", "Novertejums"})
        EXPECT_TRUE(vide(s(field)).toString().isEmpty()) << field;
    EXPECT_EQ(vide(s("DarbSkaits")).toInt(), 0);
    EXPECT_EQ(vide(s("NovertMax")).toDouble(), 0.0);
    EXPECT_TRUE(window->lbNovertejums->text().isEmpty());
}

TEST_P(VideNovertTest, BothEnginesKeepTheSameSinglePrecisionValues)
{
    const int row = addRiskRow(org.troksnis);
    // 0.1 x 1.5 x 0.5 x 2: neither the values nor the level are exact in binary.
    const std::array<int, ScaleCount> rows{2, 4, 2, 2};
    ASSERT_TRUE(writeEnvironmentRiskScales(db(), org.cehs, row, rows));
    const auto single = [](const QVariant &v) { return static_cast<float>(v.toDouble()); };
    EXPECT_EQ(single(videRisks(row, s("NovertA"))), 0.1f);
    EXPECT_EQ(single(videRisks(row, s("NovertB"))), 1.5f);
    EXPECT_EQ(single(videRisks(row, s("Limenis"))), environmentLevel(rows));
    EXPECT_EQ(levelTenths(single(videRisks(row, s("Limenis")))), 2);
    EXPECT_EQ(single(vide(s("NovertMax"))), 0.2f);
    EXPECT_EQ(panelLevelText(vide(s("NovertMax"))), s("    0.2"));
    // A row removed meanwhile is not written, and nothing else is either.
    db().remove(s("VideRisks"), row);
    EXPECT_FALSE(writeEnvironmentRiskScales(db(), org.cehs, row, {9, 7, 7, 5}));
    EXPECT_EQ(single(vide(s("NovertMax"))), 0.2f);
}

TEST_P(VideNovertTest, PanelShowsTheLevelWithAPointAndNoGroupingUnderALatvianLocale)
{
    db().update(s("Vide"), org.cehs, {{s("NovertMax"), 13500.0}, {s("Novertejums"), s("Nepieņemams risks")}});
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Latvian, QLocale::Latvia));
    pickUnit(org.otherUnit);
    pickUnit(org.unit);
    select(environmentNode());
    EXPECT_EQ(window->lbNovertejums->text(), s("13500.0"));
    EXPECT_EQ(window->lbPask->text(), s("Nepieņemams risks"));
    QLocale::setDefault(before);
}

TEST_P(VideNovertTest, HelpPageAndPicturesAreInstalledOpenedAndMissedClearly)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "no database work";
    const QDir home(database->folder());
    const QString page = home.filePath(s("Instrukcija.htm"));

    // Missing files are reported in the interface language.
    trigger(window.get(), s("miHelp"));
    EXPECT_EQ(scripted.last().title, s("Kļūda"));
    EXPECT_EQ(scripted.last().text, s("Instrukcijas fails ") + page
                                        + s(" nav atrasts, iespējams, ka tas ir izdzēsts vai pārvietots uz citu direktoriju."));
    setInterfaceLanguage(1);
    trigger(window.get(), s("miHelp"));
    EXPECT_EQ(scripted.last().title, s("Error"));
    EXPECT_EQ(scripted.last().text, s("File ") + page + s(" is not find, it may be deleted or moved to another folder."));
    setInterfaceLanguage(0);
    trigger(window.get(), s("miKlimats"));
    EXPECT_EQ(scripted.last().text, s("Attēla fails ") + home.filePath(s("Klimats.JPG"))
                                        + s(" nav atrasts, iespējams, ka tas ir izdzēsts vai pārvietots uz citu direktoriju."));
    EXPECT_TRUE(scripted.filesOpened().isEmpty());
    EXPECT_TRUE(scripted.modalsRun().isEmpty());

    // Installed when missing; a file already there is kept as it is.
    {
        QFile own(home.filePath(s("Lauks1.JPG")));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("mine");
    }
    EXPECT_EQ(installHelpFiles(home.path()), 9);
    EXPECT_EQ(installHelpFiles(home.path()), 0);
    QFile own(home.filePath(s("Lauks1.JPG")));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("mine"));
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(pageFile.readAll()).contains(s("Darba vides novērtējums")));

    trigger(window.get(), s("miHelp"));
    EXPECT_EQ(scripted.filesOpened(), QStringList{page});

    // Every shipped picture is a JPEG the explanation window shows whole.
    for (const ExplanationPicture &p : explanationPictures()) {
        if (QString::fromLatin1(p.file) == s("Lauks1.JPG"))
            continue;
        QFile file(home.filePath(QString::fromLatin1(p.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << p.file;
        JpegImage decoded;
        EXPECT_TRUE(decodeJpeg(file.readAll(), decoded)) << p.file;
        scripted.clear();
        trigger(window.get(), QString::fromLatin1(p.action));
        EXPECT_TRUE(scripted.shown().isEmpty()) << p.file;
        auto *pask = window->findChild<TfmPask *>(s("fmPask"));
        ASSERT_NE(pask, nullptr);
        EXPECT_EQ(pask->Image1->pixmap().size(), QSize(decoded.width, decoded.height)) << p.file;
    }
    EXPECT_EQ(scripted.modalsRun().size(), 8);
}

RISKS_INSTANTIATE_ENGINE_TESTS(VideNovertTest);

} // namespace
} // namespace risks::test

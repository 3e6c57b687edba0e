#include "data/Dati.h"

#include "data/Schema.h"
#include "data/Texts.h"

namespace risks {

TDM *DM = nullptr;

DataSource::DataSource(const QString &name, Dataset *dataset, QObject *parent)
    : QObject(parent), m_dataset(dataset)
{
    setObjectName(name);
}

void DataSource::setDataSet(Dataset *dataset)
{
    if (m_dataset == dataset)
        return;
    m_dataset = dataset;
    emit dataSetChanged(dataset);
}

DocCommandStates docCommandStates(const Dataset &dataset)
{
    DocCommandStates s;
    if (dataset.isEmpty() || dataset.isInserting() || dataset.currentRow() < 0)
        return s;
    s.deleteRow = true;
    const bool hasDoc = !dataset.value(QStringLiteral("Doc")).toString().isEmpty();
    s.openDocument = hasDoc;
    s.removeDocument = hasDoc;
    s.attachDocument = !hasDoc;
    return s;
}

bool deleteCommandEnabled(const Dataset &dataset)
{
    return !dataset.isEmpty() && !dataset.isInserting();
}

QString fullAmats(const QVariant &amats, const QVariant &amatsKods)
{
    const QString code = amatsKods.toString();
    if (code.trimmed().isEmpty())
        return amats.toString();
    // The text is a field of 60 characters: a long name with its code is cut.
    return (amats.toString() + QStringLiteral(" (prof.kods - ") + code + QLatin1Char(')')).left(60);
}

QString personalsSql(const Dialect &d)
{
    return QStringLiteral(
               "SELECT PersonalsID, StrVienID, AmatsID, Numurs, Vards, Uzvards, %1 AS UzvVar, PersKods, "
               "PienDat, MedApsk, Adrese1, Adrese2, DatKaitigums, DatApstakli, DatPielikums, DatMedParbPed, "
               "DatMedParbNak, Apavi, Apgerbs, %2 AS MM, %3 AS YY, %4 AS SK "
               "FROM Personals ORDER BY StrVienID NULLS FIRST, Uzvards NULLS FIRST")
        .arg(d.concat({QStringLiteral("Uzvards"), QStringLiteral("' '"), QStringLiteral("Vards")}),
             d.monthOf(QStringLiteral("DatMedParbNak")), d.yearOf(QStringLiteral("DatMedParbNak")),
             d.dayOf(QStringLiteral("DatMedParbNak")));
}

TDM::TDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    buildDatasets();
    DM = this;
}

TDM::~TDM()
{
    DataModuleDestroy();
    if (DM == this)
        DM = nullptr;
}

Dataset *TDM::make(const QString &name, const QString &sql)
{
    return new Dataset(ADOConnection1, name, sql, this);
}

DataSource *TDM::source(const QString &name, Dataset *dataset)
{
    return new DataSource(name, dataset, this);
}

void TDM::buildDatasets()
{
    const auto s = [](const char *sql) { return QString::fromUtf8(sql); };

    qStrVien = make(s("qStrVien"), s("SELECT StrVienID, StrVien FROM StrVien ORDER BY StrVien NULLS FIRST"));
    qPersonals = make(s("qPersonals"), QString()); // SQL set when the engine is known
    qAmats = make(s("qAmats"), s("SELECT AmatsID, AmatsKods, Amats FROM Amats ORDER BY Amats NULLS FIRST"));
    qFaktors = make(s("qFaktors"), s("SELECT * FROM Faktors ORDER BY Faktors NULLS FIRST"));
    // Empty values sort first on both engines (a row whose parent is gone has
    // NULL in the joined name, a tool may have no group), so the lists look
    // the same whichever engine holds the data.
    qRisks = make(s("qRisks"), s("SELECT * FROM Risks LEFT JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID "
                                 "ORDER BY Faktors.Faktors NULLS FIRST, Risks.Risks NULLS FIRST"));
    qKaitigums = make(s("qKaitigums"), s("SELECT * FROM Kaitigums ORDER BY Pielikums NULLS FIRST, Kaitigums NULLS FIRST"));
    qInstrukcija = make(s("qInstrukcija"), s("SELECT * FROM Instrukcija ORDER BY InstrKods NULLS FIRST"));
    qInstrumentsGrupa = make(s("qInstrumentsGrupa"), s("SELECT * FROM InstrumentsGrupa ORDER BY InstrumentsGrupa NULLS FIRST"));
    qInstruments = make(s("qInstruments"), s("SELECT * FROM Instruments ORDER BY InstrumentsGrupaID NULLS FIRST, Instruments NULLS FIRST"));
    qIALidzGrupa = make(s("qIALidzGrupa"), s("SELECT * FROM IALidzGrupa ORDER BY IALidzGrupaKods NULLS FIRST, IALidzGrupa NULLS FIRST"));
    qIALidz = make(s("qIALidz"), s("SELECT * FROM IALidz ORDER BY IALidzGrupaID NULLS FIRST, IALidz NULLS FIRST"));
    quRisksK = make(s("quRisksK"), s("SELECT * FROM RisksKaitigums ORDER BY RisksID NULLS FIRST"));

    for (Dataset *d : {qStrVien, qPersonals, qAmats, qFaktors, qRisks, qInstrukcija, qInstrumentsGrupa,
                       qInstruments, qIALidzGrupa, qIALidz})
        d->setRequeryAfterPost(true);

    qAmats->addCalculatedField(s("My_FullAmats"), [s](const Dataset &d, int row) -> QVariant {
        return fullAmats(d.value(row, s("Amats")), d.value(row, s("AmatsKods")));
    });
    qPersonals->addLookupField(s("My_StrVien"), s("StrVienID"), qStrVien, s("StrVienID"), s("StrVien"));
    qPersonals->addLookupField(s("My_Amats"), s("AmatsID"), qAmats, s("AmatsID"), s("Amats"));
    qPersonals->addLookupField(s("My_AmatsKods"), s("AmatsID"), qAmats, s("AmatsID"), s("AmatsKods"));
    qPersonals->addLookupField(s("My_FullAmats"), s("AmatsID"), qAmats, s("AmatsID"), s("My_FullAmats"));
    qPersonals->setColumnTitle(s("Numurs"), s("Darb.Nr."));
    qRisks->addLookupField(s("My_Faktors"), s("FaktorsID"), qFaktors, s("FaktorsID"), s("Faktors"));
    quRisksK->addLookupField(s("My_Risks"), s("RisksID"), qRisks, s("RisksID"), s("Risks"));
    quRisksK->addLookupField(s("My_Kaitigums"), s("KaitigumsID"), qKaitigums, s("KaitigumsID"), s("Kaitigums"));
    qInstruments->addLookupField(s("My_InstrumentsGrupa"), s("InstrumentsGrupaID"), qInstrumentsGrupa,
                                 s("InstrumentsGrupaID"), s("InstrumentsGrupa"));

    taUznemums = make(s("taUznemums"), s("SELECT * FROM Uznemums ORDER BY UznemumsID"));
    taVide = make(s("taVide"), s("SELECT * FROM Vide ORDER BY VideID"));
    taVideRisks = make(s("taVideRisks"), s("SELECT * FROM VideRisks WHERE VideID = :VideID ORDER BY VideRisksID"));
    taVideRisks->setMaster(taVide, s("VideID"), s("VideID"));
    taVideRisks->addLookupField(s("My_Risks"), s("RisksID"), qRisks, s("RisksID"), s("Risks"));
    taVidePersonals = make(s("taVidePersonals"),
                           s("SELECT * FROM VidePersonals WHERE VideID = :VideID ORDER BY VidePersonalsID"));
    taVidePersonals->setMaster(taVide, s("VideID"), s("VideID"));
    taVidePersonals->addLookupField(s("My_Personals"), s("PersonalsID"), qPersonals, s("PersonalsID"), s("UzvVar"));
    taVieta = make(s("taVieta"), s("SELECT * FROM Vieta ORDER BY VietaID"));
    taVPersonals = make(s("taVPersonals"), s("SELECT * FROM VPersonals ORDER BY VPersonalsID"));
    taVRisks = make(s("taVRisks"), s("SELECT * FROM VRisks ORDER BY VRisksID"));
    qVieta = make(s("qVieta"), s("SELECT * FROM Vieta ORDER BY VietaID"));
    qVide = make(s("qVide"), s("SELECT * FROM Vide ORDER BY VideID"));

    qTreeVide = make(s("qTreeVide"), s("SELECT VideID, StrVienID, Vide, Bilde FROM Vide "
                                       "WHERE StrVienID=:StrVienID ORDER BY Vide NULLS FIRST"));
    qTreeVieta = make(s("qTreeVieta"), s("SELECT * FROM Vieta WHERE VideID=:VideID"));
    qTreeVieta->setMaster(qTreeVide, s("VideID"), s("VideID"));
    qTreeVietaPers = make(
        s("qTreeVietaPers"),
        s("SELECT VPersonals.VPersonalsID, VPersonals.VietaID, VPersonals.PersonalsID, Personals.Numurs, "
          "Personals.Uzvards, Personals.Vards, Personals.PersKods, Personals.PienDat, Personals.Adrese1, "
          "Personals.Adrese2, Personals.AmatsID, Amats.AmatsKods, Amats.Amats "
          "FROM (VPersonals LEFT JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID) "
          "LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID "
          "WHERE VPersonals.VietaID=:VietaID ORDER BY Personals.Uzvards NULLS FIRST"));
    qTreeVietaRisks = make(
        s("qTreeVietaRisks"),
        s("SELECT VRisks.VRisksID, VRisks.VietaID, VRisks.RisksID, VRisks.Novertejums, Risks.Risks "
          "FROM (VRisks INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID) "
          "INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID "
          "WHERE VRisks.VietaID=:VietaID ORDER BY Faktors.Faktors NULLS FIRST, Risks.Risks NULLS FIRST"));

    qVideKait = make(s("qVideKait"),
                     s("SELECT DISTINCT Vieta.VideID, Kaitigums.Pielikums, Kaitigums.Kaitigums, "
                       "Kaitigums.ParbPeriods, Kaitigums.Doc "
                       "FROM ((VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                       "INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
                       "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID "
                       "WHERE Vieta.VideID=:VideID ORDER BY Kaitigums.Pielikums NULLS FIRST, Kaitigums.Kaitigums NULLS FIRST"));
    qVietaKait = make(s("qVietaKait"),
                      s("SELECT DISTINCT VRisks.VietaID, Kaitigums.Pielikums, Kaitigums.Kaitigums, "
                        "Kaitigums.ParbPeriods, Kaitigums.Doc "
                        "FROM (VRisks INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
                        "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID "
                        "WHERE VRisks.VietaID=:VietaID ORDER BY Kaitigums.Pielikums NULLS FIRST, Kaitigums.Kaitigums NULLS FIRST"));
    qRisksKait = make(s("qRisksKait"),
                      s("SELECT VRisks.VRisksID, VRisksKaitigums.VRisksKaitigumsID, Kaitigums.KaitigumsID, "
                        "Kaitigums.Pielikums, Kaitigums.Kaitigums, Kaitigums.ParbPeriods, Kaitigums.Doc "
                        "FROM (VRisks INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
                        "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID "
                        "WHERE VRisks.VRisksID=:VRisksID ORDER BY Kaitigums.Pielikums NULLS FIRST, Kaitigums.Kaitigums NULLS FIRST"));

    qVideIALidzGrupa = make(
        s("qVideIALidzGrupa"),
        s("SELECT DISTINCT Vieta.VideID, IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidzGrupa.Doc "
          "FROM ((VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
          "INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
          "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID "
          "WHERE Vieta.VideID=:VideID ORDER BY IALidzGrupa.IALidzGrupa NULLS FIRST"));
    qVietaIALidzGrupa = make(
        s("qVietaIALidzGrupa"),
        s("SELECT DISTINCT VRisks.VietaID, IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidzGrupa.Doc "
          "FROM (VRisks INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
          "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID "
          "WHERE VRisks.VietaID=:VietaID ORDER BY IALidzGrupa.IALidzGrupa NULLS FIRST"));
    qRisksIALidzGrupa = make(
        s("qRisksIALidzGrupa"),
        s("SELECT VRisks.VRisksID, VRisksIALidzGrupa.VRisksIALidzGrupaID, IALidzGrupa.IALidzGrupaID, "
          "IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidzGrupa.Doc "
          "FROM (VRisks INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
          "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID "
          "WHERE VRisks.VRisksID=:VRisksID ORDER BY IALidzGrupa.IALidzGrupa NULLS FIRST"));

    qVidePasak = make(s("qVidePasak"),
                      s("SELECT DISTINCT Vieta.VideID, RisksPasak.Pasak, RisksPasak.Doc "
                        "FROM ((VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                        "INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                        "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID "
                        "WHERE Vieta.VideID=:VideID ORDER BY RisksPasak.Pasak NULLS FIRST"));
    qVietaPasak = make(s("qVietaPasak"),
                       s("SELECT DISTINCT VRisks.VietaID, RisksPasak.Pasak, RisksPasak.Doc "
                         "FROM (VRisks INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                         "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID "
                         "WHERE VRisks.VietaID=:VietaID ORDER BY RisksPasak.Pasak NULLS FIRST"));
    qRisksPasak = make(s("qRisksPasak"),
                       s("SELECT VRisks.VRisksID, VRisksPasak.VRisksPasakID, VRisksPasak.RisksPasakID, "
                         "RisksPasak.Pasak, RisksPasak.Doc "
                         "FROM (VRisks INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                         "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID "
                         "WHERE VRisks.VRisksID=:VRisksID ORDER BY RisksPasak.Pasak NULLS FIRST"));

    qVideInstr = make(s("qVideInstr"),
                      s("SELECT DISTINCT Vieta.VideID, Instrukcija.InstrKods, Instrukcija.Instrukcija, "
                        "Instrukcija.Doc "
                        "FROM ((Vieta INNER JOIN VPersonals ON Vieta.VietaID = VPersonals.VietaID) "
                        "INNER JOIN VPersInstr ON VPersonals.VPersonalsID = VPersInstr.VPersonalsID) "
                        "INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = Instrukcija.InstrukcijaID "
                        "WHERE Vieta.VideID=:VideID ORDER BY Instrukcija.InstrKods NULLS FIRST"));
    qVietaInstr = make(s("qVietaInstr"),
                       s("SELECT DISTINCT VPersonals.VietaID, Instrukcija.InstrKods, Instrukcija.Instrukcija, "
                         "Instrukcija.Doc "
                         "FROM (VPersonals INNER JOIN VPersInstr ON VPersonals.VPersonalsID = VPersInstr.VPersonalsID) "
                         "INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = Instrukcija.InstrukcijaID "
                         "WHERE VPersonals.VietaID=:VietaID ORDER BY Instrukcija.InstrKods NULLS FIRST"));
    qPersInstr = make(s("qPersInstr"),
                      s("SELECT VPersonals.VPersonalsID, VPersInstr.VPersonalsInstrID, Instrukcija.InstrukcijaID, "
                        "Instrukcija.InstrKods, Instrukcija.Instrukcija, Instrukcija.Doc "
                        "FROM (VPersonals INNER JOIN VPersInstr ON VPersonals.VPersonalsID = VPersInstr.VPersonalsID) "
                        "INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = Instrukcija.InstrukcijaID "
                        "WHERE VPersonals.VPersonalsID=:VPersonalsID ORDER BY Instrukcija.InstrKods NULLS FIRST"));

    qVideInstrum = make(
        s("qVideInstrum"),
        s("SELECT DISTINCT Vieta.VideID, InstrumentsGrupa.InstrumentsGrupa, Instruments.Instruments "
          "FROM (((Vieta INNER JOIN VPersonals ON Vieta.VietaID = VPersonals.VietaID) "
          "INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = VPersInstrum.VPersonalsID) "
          "INNER JOIN Instruments ON VPersInstrum.InstrumentsID = Instruments.InstrumentsID) "
          "INNER JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
          "WHERE Vieta.VideID=:VideID ORDER BY InstrumentsGrupa.InstrumentsGrupa NULLS FIRST, Instruments.Instruments NULLS FIRST"));
    qVietaInstrum = make(
        s("qVietaInstrum"),
        s("SELECT DISTINCT VPersonals.VietaID, InstrumentsGrupa.InstrumentsGrupa, Instruments.Instruments "
          "FROM ((VPersonals INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = VPersInstrum.VPersonalsID) "
          "INNER JOIN Instruments ON VPersInstrum.InstrumentsID = Instruments.InstrumentsID) "
          "INNER JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
          "WHERE VPersonals.VietaID=:VietaID ORDER BY InstrumentsGrupa.InstrumentsGrupa NULLS FIRST, Instruments.Instruments NULLS FIRST"));
    qPersInstrum = make(
        s("qPersInstrum"),
        s("SELECT VPersonals.VPersonalsID, VPersInstrum.VPersonalsInstrumID, InstrumentsGrupa.InstrumentsGrupa, "
          "Instruments.Instruments, Instruments.InstrumentsID "
          "FROM ((VPersonals INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = VPersInstrum.VPersonalsID) "
          "INNER JOIN Instruments ON VPersInstrum.InstrumentsID = Instruments.InstrumentsID) "
          "INNER JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
          "WHERE VPersonals.VPersonalsID=:VPersonalsID "
          "ORDER BY InstrumentsGrupa.InstrumentsGrupa NULLS FIRST, Instruments.Instruments NULLS FIRST"));

    dsStrVien = source(s("dsStrVien"), qStrVien);
    dsPersonals = source(s("dsPersonals"), qPersonals);
    dsAmats = source(s("dsAmats"), qAmats);
    dsFaktors = source(s("dsFaktors"), qFaktors);
    dsRisks = source(s("dsRisks"), qRisks);
    dsInstrukcija = source(s("dsInstrukcija"), qInstrukcija);
    dsUznemums = source(s("dsUznemums"), taUznemums);
    dsVide = source(s("dsVide"), taVide);
    dsVideRisks = source(s("dsVideRisks"), taVideRisks);
    dsVidePersonals = source(s("dsVidePersonals"), taVidePersonals);
    dsRisksK = source(s("dsRisksK"), quRisksK);
    dsInstrumentsGrupa = source(s("dsInstrumentsGrupa"), qInstrumentsGrupa);
    dsInstruments = source(s("dsInstruments"), qInstruments);
    dsIALidzGrupa = source(s("dsIALidzGrupa"), qIALidzGrupa);
    dsIALidz = source(s("dsIALidz"), qIALidz);
    dsTreeVide = source(s("dsTreeVide"), qTreeVide);
    dsKait = source(s("dsKait"), nullptr);
    dsIALidzeklis = source(s("dsIALidzeklis"), nullptr);
    dsPasak = source(s("dsPasak"), qRisksPasak);
    dsInstr = source(s("dsInstr"), nullptr);
    dsInstrum = source(s("dsInstrum"), nullptr);
}

void TDM::DataModuleCreate(const ConnectionSettings &settings, const PasswordPrompt &askPassword)
{
    if (!ADOConnection1.isOpen())
        ADOConnection1.open(settings, askPassword);
    refuseForeignDatabase();
    qPersonals->setSql(personalsSql(ADOConnection1.dialect()));
    if (!qTreeVietaPers->isOpen())
        qTreeVietaPers->open();
}

void TDM::refuseForeignDatabase()
{
    // Checked before any dataset opens, so the user reads which file is wrong
    // and what to do instead of the driver's word about a missing table.
    const QStringList missing = ADOConnection1.missingTables();
    if (missing.isEmpty())
        return;
    const QString where = ADOConnection1.settings().describe();
    const bool none = missing.size() == qsizetype(schema::tables().size());
    ADOConnection1.close();
    if (none)
        throw DbError(tx(QStringLiteral("Datubāzē %1 nav nevienas šīs programmas tabulas: tā nav programmas datubāze. "
                                        "Iestatījumu failā Risks.ini norādiet programmas datubāzi."),
                         QStringLiteral("The database %1 holds none of this program's tables: it is not the program's "
                                        "database. Name the program's database in the settings file Risks.ini."))
                          .arg(where));
    throw DbError(tx(QStringLiteral("Datubāzē %1 trūkst tabulu: %2. Datubāze ir bojāta vai nepilnīga; atjaunojiet to no "
                                    "rezerves kopijas mapē Arhivs."),
                     QStringLiteral("The database %1 lacks the tables %2. The database is damaged or incomplete; restore "
                                    "it from a backup copy in the Arhivs folder."))
                      .arg(where, missing.join(QStringLiteral(", "))));
}

void TDM::DataModuleDestroy()
{
    for (Dataset *d : datasets())
        d->close();
    ADOConnection1.close();
}

QList<Dataset *> TDM::datasets() const
{
    return findChildren<Dataset *>(QString(), Qt::FindDirectChildrenOnly);
}

Dataset *TDM::dataset(const QString &name) const
{
    return findChild<Dataset *>(name, Qt::FindDirectChildrenOnly);
}

} // namespace risks

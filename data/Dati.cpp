/*
 * Builds the program's shared data module: TDM creates every Dataset and DataSource as its own
 * children over the one connection. Each SQL statement has its Latvian-sorted columns filled in
 * from the engine's Dialect. The constructor only builds these objects. DataModuleCreate must run
 * next: it opens the connection, rejects a database that lacks the program's tables and gives
 * qPersonals its statement. DataModuleDestroy then closes everything. Lookup and calculated fields
 * tie the catalogues together, master links make detail tables follow their parent's current row,
 * and the free functions work out command states and a position's display text for the windows.
 */
#include "data/Dati.h"

#include "data/Schema.h"
#include "data/Texts.h"

using namespace Qt::StringLiterals;

namespace risks {

TDM *DM = nullptr;

DataSource::DataSource(const QString &name, Dataset *dataset, QObject *parent)
    : QObject(parent), m_dataset(dataset)
{
    setObjectName(name);
}

void DataSource::setDataSet(Dataset *dataset)
{
    // Re-pointing at the same dataset is ignored, so listeners get dataSetChanged only on a real
    // change.
    if (m_dataset == dataset)
        return;
    // m_dataset is a QPointer, so dataSet() returns null rather than a dangling pointer once the
    // dataset is destroyed.
    m_dataset = dataset;
    emit dataSetChanged(dataset);
}

DocCommandStates docCommandStates(const Dataset &dataset)
{
    DocCommandStates s;
    // With no rows, a row being inserted or no current row, every command stays off because all
    // four fields keep their false defaults.
    if (dataset.isEmpty() || dataset.isInserting() || dataset.currentRow() < 0)
        return s;
    s.deleteRow = true;
    // A non-empty Doc text means a document is attached. Open and remove then go on and attach
    // goes off, so exactly one of the two paths is offered.
    const bool hasDoc = !dataset.value(QStringLiteral("Doc")).toString().isEmpty();
    s.openDocument = hasDoc;
    s.removeDocument = hasDoc;
    s.attachDocument = !hasDoc;
    return s;
}

bool deleteCommandEnabled(const Dataset &dataset)
{
    // Unlike docCommandStates, this does not check the current row: only an empty dataset or an
    // insert in progress turns delete off.
    return !dataset.isEmpty() && !dataset.isInserting();
}

QString fullAmats(const QVariant &amats, const QVariant &amatsKods)
{
    // A blank or whitespace-only code gives the bare name, e.g. "Welder" with code "  " yields
    // "Welder". Code "7212" yields "Welder (prof.kods - 7212)", and a longer result is cut to 60
    // characters.
    const QString code = amatsKods.toString();
    if (code.trimmed().isEmpty())
        return amats.toString();
    // The text is a field of 60 characters: a long name with its code is cut.
    return (amats.toString() + QStringLiteral(" (prof.kods - ") + code + QLatin1Char(')')).left(60);
}

QString personalsSql(const Dialect &d)
{
    // All five markers are filled by one multi-argument arg call, so text that the Dialect returns
    // is not scanned again for %N. UzvVar joins surname, a space and first name through the
    // engine's own concatenation. MM, YY and SK come from DatMedParbNak, and rows sort by unit
    // first, then by surname in Latvian order.
    return QStringLiteral(
               "SELECT PersonalsID, StrVienID, AmatsID, Numurs, Vards, Uzvards, %1 AS UzvVar, PersKods, "
               "PienDat, MedApsk, Adrese1, Adrese2, DatKaitigums, DatApstakli, DatPielikums, DatMedParbPed, "
               "DatMedParbNak, Apavi, Apgerbs, %2 AS MM, %3 AS YY, %4 AS SK "
               "FROM Personals ORDER BY StrVienID NULLS FIRST, %5 NULLS FIRST")
        .arg(d.concat({QStringLiteral("Uzvards"), QStringLiteral("' '"), QStringLiteral("Vards")}),
             d.monthOf(QStringLiteral("DatMedParbNak")), d.yearOf(QStringLiteral("DatMedParbNak")),
             d.dayOf(QStringLiteral("DatMedParbNak")), d.latvian(QStringLiteral("Uzvards")));
}

TDM::TDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    // ADOConnection1 is a member, so it already exists when the body runs and can be handed to
    // ChangeNotices; nothing is opened yet.
    changeNotices = new ChangeNotices(ADOConnection1, this);
    buildDatasets();
    // DM is set only after buildDatasets has finished, so code that reads it never finds a module
    // with datasets still missing.
    DM = this;
}

TDM::~TDM()
{
    // DM is cleared only while it still points at this module, so destroying a second TDM does not
    // null out the first.
    DataModuleDestroy();
    if (DM == this)
        DM = nullptr;
}

Dataset *TDM::make(const QString &name, const QString &sql)
{
    // Every Dataset is parented to the module, which is what lets datasets() and dataset() find it
    // and DataModuleDestroy close it.
    return new Dataset(ADOConnection1, name, sql, this);
}

// The statement is rebuilt from whichever Dialect the Dataset passes to the callable, so one
// definition serves either engine.
Dataset *TDM::make(const QString &name, const QString &sql, const QStringList &latvianColumns)
{
    // %1, %2, ... of sql are the text columns that sort in Latvian order.
    return new Dataset(ADOConnection1, name, [sql, latvianColumns](const Dialect &d) {
        // QString::arg replaces the lowest-numbered marker still left, so the list fills %1, %2,
        // ... in order. For "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST" with {Faktors.Faktors,
        // Risks.Risks}, the first pass puts d.latvian("Faktors.Faktors") at %1 and the second puts
        // d.latvian("Risks.Risks") at %2.
        QString statement = sql;
        for (const QString &column : latvianColumns)
            statement = statement.arg(d.latvian(column));
        return statement;
    }, this);
}

DataSource *TDM::source(const QString &name, Dataset *dataset)
{
    // The DataSource is also a child of the module and is freed with it.
    return new DataSource(name, dataset, this);
}

void TDM::buildDatasets()
{
    qStrVien = make(u"qStrVien"_s, u"SELECT StrVienID, StrVien FROM StrVien ORDER BY %1 NULLS FIRST"_s, {u"StrVien"_s});
    qPersonals = make(u"qPersonals"_s, QString()); // SQL set when the engine is known
    qAmats = make(u"qAmats"_s, u"SELECT AmatsID, AmatsKods, Amats FROM Amats ORDER BY %1 NULLS FIRST"_s, {u"Amats"_s});
    qFaktors = make(u"qFaktors"_s, u"SELECT * FROM Faktors ORDER BY %1 NULLS FIRST"_s, {u"Faktors"_s});
    // Empty values sort first on both engines (a row whose parent is gone has
    // NULL in the joined name, a tool may have no group), so the lists look
    // the same whichever engine holds the data.
    qRisks = make(u"qRisks"_s, u"SELECT * FROM Risks LEFT JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID "
                                 "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST"_s, {u"Faktors.Faktors"_s, u"Risks.Risks"_s});
    // Kaitigums rows group by Pielikums first; that column does not go through the Latvian
    // ordering, and only the name does.
    qKaitigums = make(u"qKaitigums"_s, u"SELECT * FROM Kaitigums ORDER BY Pielikums NULLS FIRST, %1 NULLS FIRST"_s, {u"Kaitigums"_s});
    qInstrukcija = make(u"qInstrukcija"_s, u"SELECT * FROM Instrukcija ORDER BY %1 NULLS FIRST"_s, {u"InstrKods"_s});
    qInstrumentsGrupa = make(u"qInstrumentsGrupa"_s, u"SELECT * FROM InstrumentsGrupa ORDER BY %1 NULLS FIRST"_s, {u"InstrumentsGrupa"_s});
    // Tools sort by group ID first, so each group's tools stay together, and by name within the
    // group; qIALidz does the same with its group.
    qInstruments = make(u"qInstruments"_s, u"SELECT * FROM Instruments ORDER BY InstrumentsGrupaID NULLS FIRST, %1 NULLS FIRST"_s, {u"Instruments"_s});
    qIALidzGrupa = make(u"qIALidzGrupa"_s, u"SELECT * FROM IALidzGrupa ORDER BY %1 NULLS FIRST, %2 NULLS FIRST"_s, {u"IALidzGrupaKods"_s, u"IALidzGrupa"_s});
    qIALidz = make(u"qIALidz"_s, u"SELECT * FROM IALidz ORDER BY IALidzGrupaID NULLS FIRST, %1 NULLS FIRST"_s, {u"IALidz"_s});
    // quRisksK has no Latvian column, so it uses the two-argument make and its statement runs
    // unchanged.
    quRisksK = make(u"quRisksK"_s, u"SELECT * FROM RisksKaitigums ORDER BY RisksID NULLS FIRST"_s);

    // Only these ten catalogues are set to requery after a post; qKaitigums, quRisksK and every
    // dataset built below are not.
    for (Dataset *d : {qStrVien, qPersonals, qAmats, qFaktors, qRisks, qInstrukcija, qInstrumentsGrupa,
                       qInstruments, qIALidzGrupa, qIALidz})
        d->setRequeryAfterPost(true);

    // The value is computed per row from that row's Amats and AmatsKods; qPersonals' My_FullAmats
    // lookup reads it from qAmats like a stored column.
    qAmats->addCalculatedField(u"My_FullAmats"_s, [](const Dataset &d, int row) -> QVariant {
        return fullAmats(d.value(row, u"Amats"_s), d.value(row, u"AmatsKods"_s));
    });
    // Each call gives the new field, the key column in this dataset, the catalogue, the
    // catalogue's key column and the column to show. For example, My_Amats takes the row's
    // AmatsID, finds the qAmats row with the same AmatsID and shows its Amats.
    qPersonals->addLookupField(u"My_StrVien"_s, u"StrVienID"_s, qStrVien, u"StrVienID"_s, u"StrVien"_s);
    qPersonals->addLookupField(u"My_Amats"_s, u"AmatsID"_s, qAmats, u"AmatsID"_s, u"Amats"_s);
    qPersonals->addLookupField(u"My_AmatsKods"_s, u"AmatsID"_s, qAmats, u"AmatsID"_s, u"AmatsKods"_s);
    qPersonals->addLookupField(u"My_FullAmats"_s, u"AmatsID"_s, qAmats, u"AmatsID"_s, u"My_FullAmats"_s);
    qPersonals->setColumnTitle(u"Numurs"_s, u"Darb.Nr."_s);
    qRisks->addLookupField(u"My_Faktors"_s, u"FaktorsID"_s, qFaktors, u"FaktorsID"_s, u"Faktors"_s);
    quRisksK->addLookupField(u"My_Risks"_s, u"RisksID"_s, qRisks, u"RisksID"_s, u"Risks"_s);
    quRisksK->addLookupField(u"My_Kaitigums"_s, u"KaitigumsID"_s, qKaitigums, u"KaitigumsID"_s, u"Kaitigums"_s);
    qInstruments->addLookupField(u"My_InstrumentsGrupa"_s, u"InstrumentsGrupaID"_s, qInstrumentsGrupa,
                                 u"InstrumentsGrupaID"_s, u"InstrumentsGrupa"_s);

    taUznemums = make(u"taUznemums"_s, u"SELECT * FROM Uznemums ORDER BY UznemumsID"_s);
    taVide = make(u"taVide"_s, u"SELECT * FROM Vide ORDER BY VideID"_s);
    // setMaster ties :VideID to taVide's VideID, so the environment's risks, and its employees
    // below, follow taVide's current row.
    taVideRisks = make(u"taVideRisks"_s, u"SELECT * FROM VideRisks WHERE VideID = :VideID ORDER BY VideRisksID"_s);
    taVideRisks->setMaster(taVide, u"VideID"_s, u"VideID"_s);
    taVideRisks->addLookupField(u"My_Risks"_s, u"RisksID"_s, qRisks, u"RisksID"_s, u"Risks"_s);
    taVidePersonals = make(u"taVidePersonals"_s,
                           u"SELECT * FROM VidePersonals WHERE VideID = :VideID ORDER BY VidePersonalsID"_s);
    taVidePersonals->setMaster(taVide, u"VideID"_s, u"VideID"_s);
    // UzvVar exists only as an alias in personalsSql, so this lookup has a column to show only
    // once DataModuleCreate has set that statement.
    taVidePersonals->addLookupField(u"My_Personals"_s, u"PersonalsID"_s, qPersonals, u"PersonalsID"_s, u"UzvVar"_s);
    taVieta = make(u"taVieta"_s, u"SELECT * FROM Vieta ORDER BY VietaID"_s);
    taVPersonals = make(u"taVPersonals"_s, u"SELECT * FROM VPersonals ORDER BY VPersonalsID"_s);
    taVRisks = make(u"taVRisks"_s, u"SELECT * FROM VRisks ORDER BY VRisksID"_s);
    // qVieta and qVide are separate Dataset objects over the same tables as taVieta and taVide.
    qVieta = make(u"qVieta"_s, u"SELECT * FROM Vieta ORDER BY VietaID"_s);
    qVide = make(u"qVide"_s, u"SELECT * FROM Vide ORDER BY VideID"_s);

    // Selects the environments of one unit through :StrVienID; no master is set for this parameter
    // here.
    qTreeVide = make(u"qTreeVide"_s, u"SELECT VideID, StrVienID, Vide, Bilde FROM Vide "
                                       "WHERE StrVienID=:StrVienID ORDER BY %1 NULLS FIRST"_s, {u"Vide"_s});
    qTreeVieta = make(u"qTreeVieta"_s, u"SELECT * FROM Vieta WHERE VideID=:VideID"_s);
    // qTreeVieta follows qTreeVide's current environment by VideID, giving the tree's next level.
    qTreeVieta->setMaster(qTreeVide, u"VideID"_s, u"VideID"_s);
    // The LEFT JOINs keep a placement whose employee or position row is missing; its names are
    // NULL and sort first.
    qTreeVietaPers = make(
        u"qTreeVietaPers"_s,
        u"SELECT VPersonals.VPersonalsID, VPersonals.VietaID, VPersonals.PersonalsID, Personals.Numurs, "
          "Personals.Uzvards, Personals.Vards, Personals.PersKods, Personals.PienDat, Personals.Adrese1, "
          "Personals.Adrese2, Personals.AmatsID, Amats.AmatsKods, Amats.Amats "
          "FROM (VPersonals LEFT JOIN Personals ON VPersonals.PersonalsID = Personals.PersonalsID) "
          "LEFT JOIN Amats ON Personals.AmatsID = Amats.AmatsID "
          "WHERE VPersonals.VietaID=:VietaID ORDER BY %1 NULLS FIRST"_s, {u"Personals.Uzvards"_s});
    // The INNER JOINs drop a placed risk whose Risks or Faktors row is missing, unlike qRisks,
    // whose LEFT JOIN keeps such rows with a NULL factor.
    qTreeVietaRisks = make(
        u"qTreeVietaRisks"_s,
        u"SELECT VRisks.VRisksID, VRisks.VietaID, VRisks.RisksID, VRisks.Novertejums, Risks.Risks "
          "FROM (VRisks INNER JOIN Risks ON VRisks.RisksID = Risks.RisksID) "
          "INNER JOIN Faktors ON Risks.FaktorsID = Faktors.FaktorsID "
          "WHERE VRisks.VietaID=:VietaID ORDER BY %1 NULLS FIRST, %2 NULLS FIRST"_s, {u"Faktors.Faktors"_s, u"Risks.Risks"_s});

    // DISTINCT merges the same harmful factor, reached through several risks or workplaces of one
    // environment, into one row.
    qVideKait = make(u"qVideKait"_s,
                     u"SELECT DISTINCT Vieta.VideID, Kaitigums.Pielikums, Kaitigums.Kaitigums, "
                       "Kaitigums.ParbPeriods, Kaitigums.Doc "
                       "FROM ((VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                       "INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
                       "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID "
                       "WHERE Vieta.VideID=:VideID ORDER BY Kaitigums.Pielikums NULLS FIRST, %1 NULLS FIRST"_s, {u"Kaitigums.Kaitigums"_s});
    qVietaKait = make(u"qVietaKait"_s,
                      u"SELECT DISTINCT VRisks.VietaID, Kaitigums.Pielikums, Kaitigums.Kaitigums, "
                        "Kaitigums.ParbPeriods, Kaitigums.Doc "
                        "FROM (VRisks INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
                        "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID "
                        "WHERE VRisks.VietaID=:VietaID ORDER BY Kaitigums.Pielikums NULLS FIRST, %1 NULLS FIRST"_s, {u"Kaitigums.Kaitigums"_s});
    // The single-risk variant drops DISTINCT and carries the link's VRisksKaitigumsID, so each row
    // stands for one link row; the IALidzGrupa and Pasak single-risk queries below follow the same
    // pattern.
    qRisksKait = make(u"qRisksKait"_s,
                      u"SELECT VRisks.VRisksID, VRisksKaitigums.VRisksKaitigumsID, Kaitigums.KaitigumsID, "
                        "Kaitigums.Pielikums, Kaitigums.Kaitigums, Kaitigums.ParbPeriods, Kaitigums.Doc "
                        "FROM (VRisks INNER JOIN VRisksKaitigums ON VRisks.VRisksID = VRisksKaitigums.VRisksID) "
                        "INNER JOIN Kaitigums ON VRisksKaitigums.KaitigumsID = Kaitigums.KaitigumsID "
                        "WHERE VRisks.VRisksID=:VRisksID ORDER BY Kaitigums.Pielikums NULLS FIRST, %1 NULLS FIRST"_s, {u"Kaitigums.Kaitigums"_s});

    qVideIALidzGrupa = make(
        u"qVideIALidzGrupa"_s,
        u"SELECT DISTINCT Vieta.VideID, IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidzGrupa.Doc "
          "FROM ((VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
          "INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
          "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID "
          "WHERE Vieta.VideID=:VideID ORDER BY %1 NULLS FIRST"_s, {u"IALidzGrupa.IALidzGrupa"_s});
    qVietaIALidzGrupa = make(
        u"qVietaIALidzGrupa"_s,
        u"SELECT DISTINCT VRisks.VietaID, IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidzGrupa.Doc "
          "FROM (VRisks INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
          "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID "
          "WHERE VRisks.VietaID=:VietaID ORDER BY %1 NULLS FIRST"_s, {u"IALidzGrupa.IALidzGrupa"_s});
    qRisksIALidzGrupa = make(
        u"qRisksIALidzGrupa"_s,
        u"SELECT VRisks.VRisksID, VRisksIALidzGrupa.VRisksIALidzGrupaID, IALidzGrupa.IALidzGrupaID, "
          "IALidzGrupa.IALidzGrupaKods, IALidzGrupa.IALidzGrupa, IALidzGrupa.Doc "
          "FROM (VRisks INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
          "INNER JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID "
          "WHERE VRisks.VRisksID=:VRisksID ORDER BY %1 NULLS FIRST"_s, {u"IALidzGrupa.IALidzGrupa"_s});

    qVidePasak = make(u"qVidePasak"_s,
                      u"SELECT DISTINCT Vieta.VideID, RisksPasak.Pasak, RisksPasak.Doc "
                        "FROM ((VRisks INNER JOIN Vieta ON VRisks.VietaID = Vieta.VietaID) "
                        "INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                        "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID "
                        "WHERE Vieta.VideID=:VideID ORDER BY %1 NULLS FIRST"_s, {u"RisksPasak.Pasak"_s});
    qVietaPasak = make(u"qVietaPasak"_s,
                       u"SELECT DISTINCT VRisks.VietaID, RisksPasak.Pasak, RisksPasak.Doc "
                         "FROM (VRisks INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                         "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID "
                         "WHERE VRisks.VietaID=:VietaID ORDER BY %1 NULLS FIRST"_s, {u"RisksPasak.Pasak"_s});
    qRisksPasak = make(u"qRisksPasak"_s,
                       u"SELECT VRisks.VRisksID, VRisksPasak.VRisksPasakID, VRisksPasak.RisksPasakID, "
                         "RisksPasak.Pasak, RisksPasak.Doc "
                         "FROM (VRisks INNER JOIN VRisksPasak ON VRisks.VRisksID = VRisksPasak.VRisksID) "
                         "INNER JOIN RisksPasak ON VRisksPasak.RisksPasakID = RisksPasak.RisksPasakID "
                         "WHERE VRisks.VRisksID=:VRisksID ORDER BY %1 NULLS FIRST"_s, {u"RisksPasak.Pasak"_s});

    // Instructions and tools reach an environment through the employees placed at its workplaces
    // (VPersonals and its link tables), not through risks.
    qVideInstr = make(u"qVideInstr"_s,
                      u"SELECT DISTINCT Vieta.VideID, Instrukcija.InstrKods, Instrukcija.Instrukcija, "
                        "Instrukcija.Doc "
                        "FROM ((Vieta INNER JOIN VPersonals ON Vieta.VietaID = VPersonals.VietaID) "
                        "INNER JOIN VPersInstr ON VPersonals.VPersonalsID = VPersInstr.VPersonalsID) "
                        "INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = Instrukcija.InstrukcijaID "
                        "WHERE Vieta.VideID=:VideID ORDER BY %1 NULLS FIRST"_s, {u"Instrukcija.InstrKods"_s});
    qVietaInstr = make(u"qVietaInstr"_s,
                       u"SELECT DISTINCT VPersonals.VietaID, Instrukcija.InstrKods, Instrukcija.Instrukcija, "
                         "Instrukcija.Doc "
                         "FROM (VPersonals INNER JOIN VPersInstr ON VPersonals.VPersonalsID = VPersInstr.VPersonalsID) "
                         "INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = Instrukcija.InstrukcijaID "
                         "WHERE VPersonals.VietaID=:VietaID ORDER BY %1 NULLS FIRST"_s, {u"Instrukcija.InstrKods"_s});
    // The per-employee variants are keyed by VPersonalsID, one placement of an employee at a
    // workplace.
    qPersInstr = make(u"qPersInstr"_s,
                      u"SELECT VPersonals.VPersonalsID, VPersInstr.VPersonalsInstrID, Instrukcija.InstrukcijaID, "
                        "Instrukcija.InstrKods, Instrukcija.Instrukcija, Instrukcija.Doc "
                        "FROM (VPersonals INNER JOIN VPersInstr ON VPersonals.VPersonalsID = VPersInstr.VPersonalsID) "
                        "INNER JOIN Instrukcija ON VPersInstr.InstrukcijaID = Instrukcija.InstrukcijaID "
                        "WHERE VPersonals.VPersonalsID=:VPersonalsID ORDER BY %1 NULLS FIRST"_s, {u"Instrukcija.InstrKods"_s});

    qVideInstrum = make(
        u"qVideInstrum"_s,
        u"SELECT DISTINCT Vieta.VideID, InstrumentsGrupa.InstrumentsGrupa, Instruments.Instruments "
          "FROM (((Vieta INNER JOIN VPersonals ON Vieta.VietaID = VPersonals.VietaID) "
          "INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = VPersInstrum.VPersonalsID) "
          "INNER JOIN Instruments ON VPersInstrum.InstrumentsID = Instruments.InstrumentsID) "
          "INNER JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
          "WHERE Vieta.VideID=:VideID ORDER BY %1 NULLS FIRST, %2 NULLS FIRST"_s, {u"InstrumentsGrupa.InstrumentsGrupa"_s, u"Instruments.Instruments"_s});
    qVietaInstrum = make(
        u"qVietaInstrum"_s,
        u"SELECT DISTINCT VPersonals.VietaID, InstrumentsGrupa.InstrumentsGrupa, Instruments.Instruments "
          "FROM ((VPersonals INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = VPersInstrum.VPersonalsID) "
          "INNER JOIN Instruments ON VPersInstrum.InstrumentsID = Instruments.InstrumentsID) "
          "INNER JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
          "WHERE VPersonals.VietaID=:VietaID ORDER BY %1 NULLS FIRST, %2 NULLS FIRST"_s, {u"InstrumentsGrupa.InstrumentsGrupa"_s, u"Instruments.Instruments"_s});
    qPersInstrum = make(
        u"qPersInstrum"_s,
        u"SELECT VPersonals.VPersonalsID, VPersInstrum.VPersonalsInstrumID, InstrumentsGrupa.InstrumentsGrupa, "
          "Instruments.Instruments, Instruments.InstrumentsID "
          "FROM ((VPersonals INNER JOIN VPersInstrum ON VPersonals.VPersonalsID = VPersInstrum.VPersonalsID) "
          "INNER JOIN Instruments ON VPersInstrum.InstrumentsID = Instruments.InstrumentsID) "
          "INNER JOIN InstrumentsGrupa ON Instruments.InstrumentsGrupaID = InstrumentsGrupa.InstrumentsGrupaID "
          "WHERE VPersonals.VPersonalsID=:VPersonalsID "
          "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST"_s, {u"InstrumentsGrupa.InstrumentsGrupa"_s, u"Instruments.Instruments"_s});

    dsStrVien = source(u"dsStrVien"_s, qStrVien);
    dsPersonals = source(u"dsPersonals"_s, qPersonals);
    dsAmats = source(u"dsAmats"_s, qAmats);
    dsFaktors = source(u"dsFaktors"_s, qFaktors);
    dsRisks = source(u"dsRisks"_s, qRisks);
    dsInstrukcija = source(u"dsInstrukcija"_s, qInstrukcija);
    dsUznemums = source(u"dsUznemums"_s, taUznemums);
    dsVide = source(u"dsVide"_s, taVide);
    dsVideRisks = source(u"dsVideRisks"_s, taVideRisks);
    dsVidePersonals = source(u"dsVidePersonals"_s, taVidePersonals);
    dsRisksK = source(u"dsRisksK"_s, quRisksK);
    dsInstrumentsGrupa = source(u"dsInstrumentsGrupa"_s, qInstrumentsGrupa);
    dsInstruments = source(u"dsInstruments"_s, qInstruments);
    dsIALidzGrupa = source(u"dsIALidzGrupa"_s, qIALidzGrupa);
    dsIALidz = source(u"dsIALidz"_s, qIALidz);
    dsTreeVide = source(u"dsTreeVide"_s, qTreeVide);
    // Four of the five detail sources start with no dataset, and only dsPasak starts on
    // qRisksPasak; the other four return null from dataSet() until re-pointed.
    dsKait = source(u"dsKait"_s, nullptr);
    dsIALidzeklis = source(u"dsIALidzeklis"_s, nullptr);
    dsPasak = source(u"dsPasak"_s, qRisksPasak);
    dsInstr = source(u"dsInstr"_s, nullptr);
    dsInstrum = source(u"dsInstrum"_s, nullptr);
}

void TDM::DataModuleCreate(const ConnectionSettings &settings, const PasswordPrompt &askPassword)
{
    // An already open connection is kept as it is, so this call does not reopen it.
    if (!ADOConnection1.isOpen())
        ADOConnection1.open(settings, askPassword);
    // Runs before any dataset opens. On a foreign or damaged database it closes the connection and
    // throws, and nothing below runs.
    refuseForeignDatabase();
    // The statement depends on the dialect, which is read from the connection only after it is
    // open.
    qPersonals->setSql(personalsSql(ADOConnection1.dialect()));
    // qTreeVietaPers is the only dataset this method opens.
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
    // When every schema table is missing, e.g. 20 of 20, the file is treated as some other
    // database. With fewer missing, e.g. 2 of 20, the message lists the missing names joined by ",
    // ".
    const bool none = missing.size() == qsizetype(schema::tables().size());
    // The connection is closed before either throw, so a refused database is left unopened.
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
    // The change notices stop first, then every child dataset closes, and only then the connection
    // they all run on.
    changeNotices->stop();
    for (Dataset *d : datasets())
        d->close();
    ADOConnection1.close();
}

QList<Dataset *> TDM::datasets() const
{
    // Returns only direct children of type Dataset: the DataSources are children too but are a
    // different type, and grandchildren are not searched.
    return findChildren<Dataset *>(QString(), Qt::FindDirectChildrenOnly);
}

Dataset *TDM::dataset(const QString &name) const
{
    // Matches by Qt object name among direct children only, and returns null when none matches.
    return findChild<Dataset *>(name, Qt::FindDirectChildrenOnly);
}

} // namespace risks

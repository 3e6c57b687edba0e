#pragma once

// The data module: the one connection of the program and the datasets that
// several windows share.

#include "data/ChangeNotices.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/Texts.h"

#include <QObject>
#include <QPointer>

namespace risks {

// Binds a grid or data-aware control to whichever dataset it is pointed at;
// the main window re-points the detail grids as the tree selection changes.
class DataSource : public QObject
{
    Q_OBJECT

public:
    DataSource(const QString &name, Dataset *dataset, QObject *parent);
    Dataset *dataSet() const { return m_dataset; }
    void setDataSet(Dataset *dataset);

signals:
    void dataSetChanged(risks::Dataset *dataset);

private:
    QPointer<Dataset> m_dataset;
};

// Enabled states of the row and document commands of a catalogue window with
// attached documents, after every move of its dataset.
struct DocCommandStates
{
    bool deleteRow = false;      // tbDelete / poDelete
    bool openDocument = false;   // tbAtvertDoc / poAtvertDoc
    bool attachDocument = false; // tbRaditDoc / poRaditDoc
    bool removeDocument = false; // tbDzestDoc / poDzestDoc
};
DocCommandStates docCommandStates(const Dataset &dataset);
// The delete command of a catalogue without documents.
bool deleteCommandEnabled(const Dataset &dataset);

// The statement of the employee list qPersonals, with the month (MM), year
// (YY) and whole day (SK) of the next medical examination. Windows with their
// own employee list run the same statement.
QString personalsSql(const Dialect &dialect);

// Position with its profession code, as printed in lists and reports.
QString fullAmats(const QVariant &amats, const QVariant &amatsKods);

class TDM : public QObject
{
    Q_OBJECT

public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    // Opens the data source and the datasets that stay open for the run.
    // Refuses, with a message naming the database, one that lacks any of the
    // program's tables.
    void DataModuleCreate(const ConnectionSettings &settings, const PasswordPrompt &askPassword = {});
    void DataModuleDestroy();

    Connection ADOConnection1;
    // Other users' committed changes, for the windows to follow; started by
    // the main window once the program is up, stopped with the connection.
    ChangeNotices *changeNotices;

    // Shared catalogues.
    Dataset *qStrVien;
    Dataset *qPersonals;
    Dataset *qAmats;
    Dataset *qFaktors;
    Dataset *qRisks;
    Dataset *qKaitigums;
    Dataset *qInstrukcija;
    Dataset *qInstrumentsGrupa;
    Dataset *qInstruments;
    Dataset *qIALidzGrupa;
    Dataset *qIALidz;
    Dataset *quRisksK;

    // Working tables and single-purpose queries.
    Dataset *taUznemums;
    Dataset *taVide;
    Dataset *taVideRisks;
    Dataset *taVidePersonals;
    Dataset *taVieta;
    Dataset *taVPersonals;
    Dataset *taVRisks;
    Dataset *qVieta;
    Dataset *qVide;

    // Tree queries.
    Dataset *qTreeVide;
    Dataset *qTreeVieta;
    Dataset *qTreeVietaPers;
    Dataset *qTreeVietaRisks;

    // Detail-grid queries: environment, workplace and single-item variants.
    Dataset *qVideKait;
    Dataset *qVietaKait;
    Dataset *qRisksKait;
    Dataset *qVideIALidzGrupa;
    Dataset *qVietaIALidzGrupa;
    Dataset *qRisksIALidzGrupa;
    Dataset *qVidePasak;
    Dataset *qVietaPasak;
    Dataset *qRisksPasak;
    Dataset *qVideInstr;
    Dataset *qVietaInstr;
    Dataset *qPersInstr;
    Dataset *qVideInstrum;
    Dataset *qVietaInstrum;
    Dataset *qPersInstrum;

    // Data sources bound at design.
    DataSource *dsStrVien;
    DataSource *dsPersonals;
    DataSource *dsAmats;
    DataSource *dsFaktors;
    DataSource *dsRisks;
    DataSource *dsInstrukcija;
    DataSource *dsUznemums;
    DataSource *dsVide;
    DataSource *dsVideRisks;
    DataSource *dsVidePersonals;
    DataSource *dsRisksK;
    DataSource *dsInstrumentsGrupa;
    DataSource *dsInstruments;
    DataSource *dsIALidzGrupa;
    DataSource *dsIALidz;
    DataSource *dsTreeVide;
    // The five detail grids of the main window.
    DataSource *dsKait;
    DataSource *dsIALidzeklis;
    DataSource *dsPasak;
    DataSource *dsInstr;
    DataSource *dsInstrum;

    QList<Dataset *> datasets() const;
    Dataset *dataset(const QString &name) const;

private:
    Dataset *make(const QString &name, const QString &sql);
    Dataset *make(const QString &name, const QString &sql, const QStringList &latvianColumns);
    DataSource *source(const QString &name, Dataset *dataset);
    void buildDatasets();
    void refuseForeignDatabase();
};

// The one data module of the run; null before it is created.
extern TDM *DM;

} // namespace risks

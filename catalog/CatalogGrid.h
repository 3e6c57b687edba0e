#pragma once

// An editable catalogue grid over a dataset: rows are edited in place, a new
// row is inserted before the current one (Insert) or appended after the last
// one (Down on the last row), and the row is written through the connection
// when the user leaves it or a command asks for it. After every write the
// dataset is read again, so the row takes its place in the sort order.

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

namespace risks {

// Typed text as it is stored: without leading and trailing blanks, and
// nothing for an empty text. Other values pass unchanged.
QVariant storedForm(const QVariant &typed);

struct CatalogColumn
{
    QString field;
    QString latvian;
    QString english;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int width = 0; // pixels; 0 = the column takes the rest of the grid's width
    bool readOnly = false;
    // How a stored value is shown (sizes in their formats); none: as stored.
    QString (*shown)(const QVariant &stored) = nullptr;
};

// The rows of the dataset, with the row being typed kept apart until it is
// written: a new row placed among them, or the changed values of an existing
// row. The first column can show the attached-document mark.
class CatalogModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    CatalogModel(Dataset *dataset, const QString &table, QList<CatalogColumn> columns, bool documentColumn,
                 QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    QString table() const { return m_table; }
    QString keyField() const { return m_keyField; }
    bool hasDocumentColumn() const { return m_documentColumn; }
    int firstDataColumn() const { return m_documentColumn ? 1 : 0; }
    void setEnglish(bool english);
    // Values every new row starts with (e.g. the key of a master row).
    void setNewRowValues(const std::function<QVariantMap()> &values) { m_newRowValues = values; }
    // A key the row stores (a lookup cell or a new-row value) that points to
    // a row of another table: while the row is written, that row is held so
    // that no one deletes it under the new link, and when another user has
    // deleted it meanwhile nothing is written and the user is told so,
    // naming it as what (Latvian accusative, English object). Held in the
    // order declared, before the row itself: a parent before a catalogue row.
    void addReference(const QString &field, const QString &table, const QString &latvianWhat,
                      const QString &englishWhat);

    // Grid rows and dataset rows: they differ only around a new row.
    int datasetRow(int gridRow) const; // -1 for the new row
    int gridRow(int datasetRow) const;
    int newRow() const { return m_newRow; } // -1 when no row is being inserted
    // The row whose changes are not written yet (the new row or an edited
    // existing one), -1 when there is none.
    int pendingRow() const;
    // True when something was typed into the pending row.
    bool isModified() const;

    void startNewRow(int gridRow);
    // Forgets the pending row's changes; a new row disappears.
    void cancel();
    // Writes the pending row and returns its key (0 when nothing was
    // written). Refused input throws InputError and other failures DbError;
    // the row then keeps its typed values.
    int post();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CatalogColumn *columnAt(int section) const;
    QVariantMap typedValues() const;
    void holdReferences(const QVariantMap &values) const;
    void datasetReread();

    QPointer<Dataset> m_dataset;
    QString m_table;
    QString m_keyField;
    QList<CatalogColumn> m_columns;
    bool m_documentColumn;
    QPixmap m_documentMark; // drawn once, not for every cell painted
    QPixmap m_blankMark;
    bool m_english = false;
    std::function<QVariantMap()> m_newRowValues;
    struct Reference
    {
        QString field, table, latvianWhat, englishWhat;
    };
    QList<Reference> m_references;

    int m_newRow = -1;      // grid row of the new row
    int m_editedRow = -1;   // dataset row of the edited existing row
    QVariantMap m_values;   // field -> typed value of the pending row
};

// Keeps the open cell editor at hand, so a command can write what is typed
// before it starts.
class CatalogDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    QWidget *openEditor() const { return m_editor; }

private:
    mutable QPointer<QWidget> m_editor;
};

class CatalogGrid : public QTableView
{
    Q_OBJECT

public:
    CatalogGrid(const QString &name, Dataset *dataset, const QString &table, QList<CatalogColumn> columns,
                bool documentColumn, QWidget *parent = nullptr);

    Dataset *dataset() const { return m_model->dataset(); }
    CatalogModel *catalogModel() const { return m_model; }
    void setEnglish(bool english);

    // Writes the row being typed or edited (committing an open cell editor
    // first). A refusal is shown to the user and the row stays as typed;
    // returns false then.
    bool post();
    // Forgets what is typed into the current row.
    void cancel();
    // A new empty row before the current row, or after the last row.
    void insertRow();
    void appendRow();
    bool isInserting() const { return m_model->newRow() >= 0; }
    // Typed and not written yet: a changed or new row, or an open cell editor.
    bool hasUnsavedInput() const { return m_model->isModified() || m_delegate->openEditor(); }
    // Moves to a grid row as the user would, writing the row being left.
    void moveToRow(int row);
    // Puts the grid on the dataset's current row (after the dataset moved).
    void followDataset();
    // The text shown in a cell of a data column (0 = first data column).
    QString cellText(int row, int dataColumn) const;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void fitHeadings();
    // Writes the pending row before the current row moves to target; returns
    // the grid row to go to afterwards, or -1 when the row could not be left.
    int leavePendingRow(int target);
    void setGridRow(int row, int column = -1);
    void datasetMoved();
    void commitEditor();
    void restorePendingRow();
    int editColumn(int column) const;

    CatalogModel *m_model;
    CatalogDelegate *m_delegate;
    bool m_syncing = false;
    int m_wheelRemainder = 0;
};

} // namespace risks

#pragma once

// The list of every employee to tick as a further signer (lvDarb) that the
// workplace assessment and the instruction journal windows share: name,
// position and unit, by unit and surname. The list reads a page of
// employees at a time as it is scrolled, so a large organisation costs the
// window no more to open than a small one; the ticks are kept by employee.

#include "reports/drvieta/DrVietaData.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QTreeView>

#include <memory>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace risks {

class Connection;

class ParticipantModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ParticipantModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // The first page of every employee again, none ticked.
    void refill(const Connection &db);
    void setHeaders(const QStringList &headers);

    // Ticks every employee whose caption is caption, read or not yet;
    // false when there is none.
    bool tick(const QString &caption);
    // The ticked employees in list order.
    QList<report::DrEmployeeChoice> ticked() const;
    // Every caption in list order, for a message naming the choices.
    QStringList captions() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    static constexpr int kPage = 100;

private:
    const Connection *m_db = nullptr;
    std::unique_ptr<report::EmployeeChoicePages> m_pages;
    QList<report::DrEmployeeChoice> m_rows; // the pages read so far
    qint64 m_total = 0;
    QSet<qint64> m_ticked; // PersonalsID
    QStringList m_headers;
};

class ParticipantList : public QTreeView
{
    Q_OBJECT
public:
    explicit ParticipantList(QWidget *parent);

    ParticipantModel *participants() const { return m_model; }
    void setHeaderLabels(const QStringList &headers) { m_model->setHeaders(headers); }

private:
    ParticipantModel *m_model;
};

ParticipantList *makeParticipantList(QWidget *window);
// Every employee again, none ticked.
void fillParticipantList(ParticipantList *list, const Connection &db);
// A box for a signer's institution, position or name: 50 characters at most.
QLineEdit *signerEntry(const char *name, QWidget *parent);
// The choice of the logo printed at the head (pnLogo): rbDrukatVelmo or
// rbDrukatKovra, neither checked yet.
QGroupBox *makeLogoChoice(QWidget *window, QRadioButton *&first, QRadioButton *&second);

} // namespace risks

#pragma once

// The protective-equipment reports: what their selection windows (or the
// command line, or a test) chose, and the reports' data read into plain rows.

#include "print/ReportShape.h"
#include "ppe/PpeStock.h"

#include <QDate>
#include <QStringList>

namespace risks::report {

// The personnel assessment: the employees of a unit, or one employee.
struct PersIALidzRequest
{
    enum class Scope { Unit, Employee };
    Scope scope = Scope::Unit;
    int strVienID = 0;
    int personalsID = 0;
    bool printDate = true;  // the title's date line
    bool allGroups = false; // also the linked groups from which nothing was issued
    bool signature = false; // the receipt the employee signs (one employee only)
    PrintContext context;
};

// A group linked to the employee through a workplace risk, with the items
// issued to the employee from it (an item issued twice is listed twice).
struct PersIALGroup
{
    qint64 groupID = 0;
    QString code, name;
    QStringList issuedItems;
};

struct PersIALEmployee
{
    qint64 personalsID = 0;
    QString unit;
    QString name; // trimmed surname, a blank, trimmed first name
    QList<PersIALGroup> groups;
};

// The employees with a workplace link, by unit, surname and first name, each
// with the groups of their workplaces' risks by code and name.
QList<PersIALEmployee> readPersIALidz(const Connection &db, const PersIALidzRequest &request);

// The employees of a unit for the employee box: key and "surname name", by surname.
QList<std::pair<int, QString>> readUnitEmployees(const Connection &db, int strVienID);

// The inventory list: items bought within a period.
struct InvIALidzRequest
{
    QDate from, to;           // both days included
    bool includeZero = false; // also items with 0 pieces bought
    bool printDate = true;
    PrintContext context;
};

using InvIALRow = PpeStockRow;

// The items bought in the period (a day without a purchase date never is),
// with the pieces issued, in the stock list's order.
QList<InvIALRow> readInvIALidz(const Connection &db, const InvIALidzRequest &request);

// The validity control: issued pieces still valid after the control date.
struct NovecIALidzRequest
{
    QDate controlDate;
    bool printDate = true;
    PrintContext context;
};

struct NovecIALRow
{
    QString groupCode, group, item, employee, issued, pieces, validUntil;
};

// The issues whose valid-until day lies after the control date, by group,
// item name and valid-until date.
QList<NovecIALRow> readNovecIALidz(const Connection &db, const NovecIALidzRequest &request);

// Issued items whose group is no longer linked to any workplace of the
// employee: one row per employee and item.
struct AtbilstibaRow
{
    qint64 personalsID = 0;
    QString employee, unit, item, group;
};
QList<AtbilstibaRow> readIALAtbilstiba(const Connection &db);

} // namespace risks::report

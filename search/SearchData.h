#pragma once

// The queries of the search windows: the candidates of the drop-down boxes
// and the workplaces where a chosen employee, risk or harmful factor occurs.
// Typed text only ever reaches the database as a bound value.

#include <QList>
#include <QString>

namespace risks {

class Connection;

struct SearchCandidate
{
    QString text;
    int key = 0;
};

// "Surname Name (number)", by surname and name.
QList<SearchCandidate> readEmployeeCandidates(const Connection &connection);
QList<SearchCandidate> readRiskCandidates(const Connection &connection);
QList<SearchCandidate> readHarmCandidates(const Connection &connection);

enum class SearchKind { Employee, EmployeeNumber, Risk, Harm };

// One place found: its unit, environment and workplace, and the key of the
// node sought (the placement for an employee, the workplace risk for a risk
// or a harmful factor, with the risk's name for a harmful factor).
struct SearchRow
{
    int StrVienID = 0;
    QString StrVien;
    int VideID = 0;
    QString Vide;
    int VietaID = 0;
    QString Vieta;
    int itemID = 0; // VPersonalsID or VRisksID
    QString Risks;
};

// The places of the employee (key), of the employees whose number begins
// with the text (EmployeeNumber, taken literally), of the catalogue risk or of
// the harmful factor, in one unit or in all units (strVienID 0); ordered by
// unit, environment and workplace name, rows of one unit, environment and
// workplace kept together (a harmful factor's risks by name).
QList<SearchRow> findPlaces(const Connection &connection, SearchKind kind, int key, const QString &number,
                            int strVienID);

} // namespace risks

#pragma once

// The organisation record (the first Uznemums row) apart from any window.

#include <QString>
#include <optional>

namespace risks {

class Connection;

struct OrganisationRecord
{
    QString Adrese;
    QString VadAmats;
    QString VadUzvards;
    QString PersAmats;
    QString PersUzvards;
    int NovertMetode = 0; // 1 to 3; 0 while no method is chosen
    bool operator==(const OrganisationRecord &) const = default;
};

// The first row by key; all empty with method 0 when the table is empty.
OrganisationRecord readOrganisation(const Connection &connection);

// Writes the five texts into the first row, creating the row when the table
// is empty. A method above 0 replaces the stored one; clearAssessments empties
// Col, Row, Novertejums and Pask of every workplace risk, which an assessment
// on another matrix makes meaningless. All in one transaction, and only while
// the record still holds what the window read: otherwise nothing is written
// and the record as stored now is returned.
std::optional<OrganisationRecord> saveOrganisation(Connection &connection, const OrganisationRecord &read,
                                                   const OrganisationRecord &texts, int newMethod,
                                                   bool clearAssessments);

// The risk method in the status bar; empty for an unknown method.
QString riskMethodText(int novertMetode);

} // namespace risks

#pragma once

// The risk catalogue as plain data and its writes: factor groups, the risks of
// each group (with cause and assessment criteria) and the reduction measures
// of each risk. Names are stored trimmed; uniqueness (factor names overall,
// risk names within a factor, measure texts within a risk) is kept here, not
// by the database. No widgets.

#include <QString>
#include <vector>

namespace risks {

class Connection;

namespace catalog {

// The three kinds of entry, one per level of the catalogue.
enum class Entry { Factor, Risk, Measure };

struct MeasureEntry
{
    int RisksPasakID = 0;
    QString Pasak; // as stored
};

struct RiskEntry
{
    int RisksID = 0;
    QString Risks;       // as stored
    QString Celonis;     // trimmed
    QString Novertejums; // trimmed
    std::vector<MeasureEntry> measures; // by text, then key
};

struct FactorEntry
{
    int FaktorsID = 0;
    QString Faktors; // as stored
    std::vector<RiskEntry> risks; // by name, then key
};

// The whole catalogue in tree order: factors by name, then key. Risks of a
// missing factor and measures of a missing risk are left out.
std::vector<FactorEntry> readRiskCatalog(const Connection &connection);

// A risk's three texts as the user enters them.
struct RiskTexts
{
    QString Risks;
    QString Celonis;
    QString Novertejums;

    RiskTexts trimmed() const { return {Risks.trimmed(), Celonis.trimmed(), Novertejums.trimmed()}; }
    bool operator==(const RiskTexts &) const = default;
};

// Why a write or a deletion was refused.
enum class Refusal {
    None,
    NewFactorNameTaken,    // "Faktora nosaukums jau ir ievadīts."
    FactorNameTaken,       // "Faktors ar tādu nosaukumu jau ir ievadīts."
    NewRiskNameTaken,      // "Riska mosaukums jau ir ievadīts."
    RiskNameTaken,         // "Riska nosaukums jau ir ievadīts."
    MeasureTextTaken,      // "Riskam samazināšanas pasākums ar tādu nosaukumu jau ir ievadīts."
    FactorHasRisks,
    RiskHasMeasures,
    RiskUsedAtWorkplace,
    RiskUsedInEnvironment,
    MeasureUsedAtWorkplace,
};

// The message shown for a refusal, in the interface language where it has
// an English form.
QString refusalMessage(Refusal refusal);
// Its box title: "Kļūda", or "Error" for a message with an English form in
// the English interface.
QString refusalTitle(Refusal refusal);

// The outcome of saving one entry from the dialog.
struct SaveResult
{
    // ChangedMeanwhile: another user changed the entry since the window read
    // it; nothing was written, and text (and risk) hold what is stored now.
    enum Outcome { Saved, Unchanged, Refused, ChangedMeanwhile };
    Outcome outcome = Unchanged;
    Refusal refusal = Refusal::None;
    int id = 0;        // the entry's key (the new key for a new entry)
    QString text;      // the stored name, trimmed
    RiskTexts risk;    // a risk's stored texts, trimmed
};

// New (faktorsID 0) or renamed factor. Nothing is written when the trimmed
// text equals the trimmed text it had before (so an empty new factor is never
// stored) or when another factor has that trimmed name.
SaveResult saveFactor(Connection &connection, int faktorsID, const QString &before, const QString &after);

// New (risksID 0) or changed risk of a factor. Nothing is written when all
// three trimmed texts are as before. A new risk is refused when a risk of the
// factor has its trimmed name; a changed one only when its name changed and a
// different risk of the factor has the new name.
SaveResult saveRisk(Connection &connection, int faktorsID, int risksID, const RiskTexts &before,
                    const RiskTexts &after);

// New (risksPasakID 0) or changed measure of a risk. Nothing is written when
// the trimmed text is as before or another measure of the risk has it.
SaveResult saveMeasure(Connection &connection, int risksID, int risksPasakID, const QString &before,
                       const QString &after);

// Why an entry (its FaktorsID, RisksID or RisksPasakID) cannot be deleted,
// checked in this order: a factor with risks; a risk with measures, used at
// a workplace, used in an environment assessment; a measure chosen for a
// workplace risk. None when it can.
Refusal deletionRefusal(const Connection &connection, Entry entry, int id);
// The confirmation asked before a deletion.
QString deletionQuestion(Entry entry);
// Deletes the row when it still exists and nothing refers to it, checked
// again in the delete's transaction (another user may have used the entry
// since the window asked); false when it was already gone or is refused now,
// with the refusal set. Nothing cascades.
bool deleteEntry(Connection &connection, Entry entry, int id, Refusal *refusal = nullptr);

} // namespace catalog
} // namespace risks

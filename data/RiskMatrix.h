#pragma once

// The three risk matrices as plain data: what each cell shows, the code and
// sentence an assessment in it stores, and the legends beside the matrices.
// Rows and columns count from 1; methods are 1 to 3 as in the organisation
// record.

#include <QString>
#include <QVariant>
#include <vector>

namespace risks {

struct MatrixCell
{
    QString code;     // stored in VRisks.Novertejums
    QString sentence; // the whole sentence; VRisks.Pask keeps its first 80 characters
    QString shows;    // the cell panel's text
    int level = 0;    // method 1: risk level 1 (I) to 5 (V)
    int index = 0;    // methods 2 and 3: risk index 1 to 20
};

// 3 rows by 3 columns for method 1, 5 by 4 for methods 2 and 3; 0 otherwise.
int matrixRowCount(int method);
int matrixColumnCount(int method);
// The cell of a method's matrix; null outside it.
const MatrixCell *matrixCell(int method, int row, int column);

// Captions of the row and column radio buttons.
QStringList matrixRowCaptions(int method);
QStringList matrixColumnCaptions(int method);
// Methods 2 and 3: the headers above the column buttons.
QStringList matrixColumnHeaders();

// A stored Row or Col value as a digit from 1 to max; 0 when it names no
// choice ("0", empty, or anything outside the method's digits).
int storedDigit(const QVariant &value, int max);

// Width of VRisks.Pask.
constexpr int PaskWidth = 80;
// What VRisks.Pask keeps of a sentence: its first 80 characters.
QString storedSentence(const QString &sentence);
// The sentence to show for a stored assessment: the cell's whole sentence
// when the code names a cell and the stored text is its beginning (longer
// sentences are kept cut), otherwise the stored text, trimmed.
QString assessmentSentence(const QVariant &novertejums, const QVariant &pask);

// Method 1: the legend of levels I to V.
struct LevelLegend
{
    QString name;
    QString numeral;
    QString measures;
};
const std::vector<LevelLegend> &method1Levels();

// Methods 2 and 3: the criterion legend, by index band.
struct CriterionLegend
{
    int from = 0;
    int to = 0;
    QString criterion;
};
const std::vector<CriterionLegend> &criterionLegend();
// The legend row (1 to 4) whose band holds the index; 0 for index 0.
int criterionRowOfIndex(int index);
// What the first panel of a criterion row shows: the band ("1 - 5") for
// method 2, the codes of the cells in the band ("1A,1B,...") for method 3.
QString criterionBandText(int method, int legendRow);

// Methods 2 and 3: the likelihood legend (one row per matrix row).
struct LikelihoodLegend
{
    QString name;
    QString letter;
    QString first;
    QString second;
};
const std::vector<LikelihoodLegend> &likelihoodLegend();

// Methods 2 and 3: the consequence legend (one row per matrix column).
struct ConsequenceLegend
{
    QString name;
    QString digit;
    QString definition;
};
const std::vector<ConsequenceLegend> &consequenceLegend();

} // namespace risks

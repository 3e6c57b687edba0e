/*
 * Builds the cells of the three risk matrices once, as function-local statics, in row-major order.
 * That order lets matrixCell find a cell as (row - 1) * columns + column - 1. assessmentSentence
 * indexes every cell's code to recover full sentences from text cut to PaskWidth. The criterion
 * legend's bands and the 5x4 grid's indexes work together: criterionRowOfIndex and
 * criterionBandText pick cells by index band.
 */
#include "data/RiskMatrix.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Method 1: level = row + column - 1.
std::vector<MatrixCell> buildMethod1()
{
    const char *sentences[3][3] = {
        {"Nenozīmīgs risks, iespējamība - neiespējams, sekas - maz bīstamas.",
         "Pieņemams risks, iespējamība - neiespējams, sekas - bīstamas.",
         "Ciešams risks, iespējamība - neiespējams, sekas - ļoti bīstamas."},
        {"Pieņemams risks, iespējamība - maz iespējams, sekas - maz bīstamas.",
         "Ciešams risks, iespējamība - maz iespējams, sekas - bīstamas.",
         "Nozīmīgs risks, iespējamība - maz iespējams, sekas - ļoti bīstamas."},
        {"Ciešams risks, iespējamība - iespējams, sekas - maz bīstamas.",
         "Nozīmīgs risks, iespējamība - iespējams, sekas - bīstamas.",
         "Neciešams risks, iespējamība - iespējams, sekas - ļoti bīstamas."},
    };
    std::vector<MatrixCell> cells;
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            // The level runs from 1 to 5 and selects the legend entry at level - 1. For example,
            // r=2, c=3 gives level 4, so the code is "2-3-IV" and the cell shows "Nozīmīgs risks"
            // and "IV" on two lines.
            const int level = r + c - 1;
            const LevelLegend &l = method1Levels().at(level - 1);
            MatrixCell cell;
            cell.level = level;
            cell.code = QStringLiteral("%1-%2-%3").arg(r).arg(c).arg(l.numeral);
            cell.sentence = QString::fromUtf8(sentences[r - 1][c - 1]);
            cell.shows = l.name + QLatin1Char('\n') + l.numeral;
            cells.push_back(cell);
        }
    }
    return cells;
}

// The risk index of each cell for methods 2 and 3, by row (A to E) and column (1 to 4). Each value
// from 1 to 20 appears exactly once, and the criterion bands are matched against these values.
const int grid5x4Index[5][4] = {{1, 3, 7, 13}, {2, 5, 9, 16}, {4, 6, 11, 18}, {8, 10, 14, 19}, {12, 15, 17, 20}};

const char *const grid5x4Sentences[5][4] = {
    {"Risks - nepieļaujams, iespējamība - bieži, sekas - katastrofiskas.",
     "Risks - nepieļaujams, iespējamība - bieži, sekas - nozīmīgas.",
     "Risks - nevēlams, iespējamība - bieži, sekas - pieļaujamas.",
     "Risks - pieļaujams ar atestāciju, iespējamība - bieži, sekas - nenozīmīgas."},
    {"Risks - nepieļaujams, iespējamība - iespējami, sekas - katastrofiskas.",
     "Risks - nepieļaujams, iespējamība - iespējami, sekas - nozīmīgas.",
     "Risks - nevēlams, iespējamība - iespējami, sekas - pieļaujamas.",
     "Risks - pieļaujams ar atestāciju, iespējamība - iespējami, sekas - nenozīmīgas."},
    {"Risks - nepieļaujams, iespējamība - reti, sekas - katastrofiskas.",
     "Risks - nevēlams, iespējamība - reti, sekas - nozīmīgas.",
     "Risks - pieļaujams ar atestāciju, iespējamība - reti, sekas - pieļaujams",
     "Risks - pieļaujams bez dokumentēšanas, iespējamība - reti, sekas - nenozīmīgas"},
    {"Risks - nevēlams, iespējamība - maz ticami, sekas - katastrofiskas",
     "Risks - pieļaujams ar atestāciju, iespējamība - maz ticami, sekas - nozīmīgas",
     "Risks - pieļaujams ar atestāciju, iespējamība - maz ticami, sekas - pieļaujams",
     "Risks - pieļaujams bez dokumentēšanas, iespējamība - maz ticami, sekas - nenozīmīgas"},
    {"Risks - pieļaujams ar atestāciju, iespējamība - neiespējami, sekas - katastrofiskas",
     "Risks - pieļaujams ar atestāciju, iespējamība - neiespējami, sekas - nozīmīgas",
     "Risks - pieļaujams ar atestāciju, iespējamība - neiespējami, sekas - pieļaujamas",
     "Risks - pieļaujams bez dokumentēšanas, iespējamība - neiespējami, sekas - nenozīmīgas"},
};

// The row letters, in the same order as the letters of likelihoodLegend.
const char grid5x4Letters[] = "ABCDE";

// Methods 2 and 3 differ in the code's last part, in what a cell shows and
// in the spelling of one sentence, which is kept as the matrix has it.
std::vector<MatrixCell> build5x4(int method)
{
    std::vector<MatrixCell> cells;
    for (int r = 1; r <= 5; ++r) {
        const QChar letter = QLatin1Char(grid5x4Letters[r - 1]);
        for (int c = 1; c <= 4; ++c) {
            MatrixCell cell;
            cell.index = grid5x4Index[r - 1][c - 1];
            // Method 2 uses the index as a cell's own part, and method 3 uses the column digit
            // followed by the row letter. For example, row C, column 2 has index 6: its code is
            // "C-2-6" showing "6" under method 2, and "C-2-2C" showing "2C" under method 3.
            const QString own = method == 2 ? QString::number(cell.index) : QString::number(c) + letter;
            cell.code = QString(letter) + QLatin1Char('-') + QString::number(c) + QLatin1Char('-') + own;
            cell.shows = own;
            cell.sentence = QString::fromUtf8(grid5x4Sentences[r - 1][c - 1]);
            if (method == 3 && r == 3 && c == 2)
                cell.sentence = u"Risks - nev`elams, iespējamība - reti, sekas - nozīmīgas."_s;
            cells.push_back(cell);
        }
    }
    return cells;
}

const std::vector<MatrixCell> &cellsOf(int method)
{
    // Each vector is built on the first call. An unknown method gets the empty vector.
    static const std::vector<MatrixCell> m1 = buildMethod1();
    static const std::vector<MatrixCell> m2 = build5x4(2);
    static const std::vector<MatrixCell> m3 = build5x4(3);
    static const std::vector<MatrixCell> none;
    switch (method) {
    case 1:
        return m1;
    case 2:
        return m2;
    case 3:
        return m3;
    default:
        return none;
    }
}

} // namespace

int matrixRowCount(int method)
{
    return method == 1 ? 3 : (method == 2 || method == 3) ? 5 : 0;
}

int matrixColumnCount(int method)
{
    return method == 1 ? 3 : (method == 2 || method == 3) ? 4 : 0;
}

const MatrixCell *matrixCell(int method, int row, int column)
{
    const int rows = matrixRowCount(method);
    const int columns = matrixColumnCount(method);
    // Any method other than 1 to 3 has zero rows, so every position falls outside and gives null.
    // For example, method 2, row 3, column 2 reads element 2*4+1 = 9.
    if (row < 1 || row > rows || column < 1 || column > columns)
        return nullptr;
    return &cellsOf(method).at(std::size_t((row - 1) * columns + column - 1));
}

QStringList matrixRowCaptions(int method)
{
    if (method == 1)
        return {u"Neiespējams"_s, u"Maz iespējams"_s, u"Iespējams"_s};
    // Any method other than 1, even one outside 1 to 3, gets the five likelihood names.
    QStringList out;
    for (const LikelihoodLegend &l : likelihoodLegend())
        out << l.name;
    return out;
}

QStringList matrixColumnCaptions(int method)
{
    if (method == 1)
        return {u"Maz bīstamas"_s, u"Bīstamas"_s, u"Ļoti bīstamas"_s};
    return {u"1"_s, u"2"_s, u"3"_s, u"4"_s};
}

QStringList matrixColumnHeaders()
{
    return {u"Katastrofisks"_s, u"Nozīmīgs"_s, u"Pieļaujams"_s, u"Nenozīmīgs"_s};
}

int storedDigit(const QVariant &value, int max)
{
    const QString text = value.toString().trimmed();
    // Exactly one digit character is accepted after trimming. With max 4, " 3 " gives 3, while
    // "12", "0" and "5" give 0.
    if (text.size() != 1 || !text.at(0).isDigit())
        return 0;
    const int digit = text.at(0).digitValue();
    return digit >= 1 && digit <= max ? digit : 0;
}

QString storedSentence(const QString &sentence)
{
    // A sentence of 80 characters or fewer is returned whole.
    return sentence.left(PaskWidth);
}

QString assessmentSentence(const QVariant &novertejums, const QVariant &pask)
{
    // The codes of the three methods never collide. Method 1 codes start with a digit ("1-1-I"),
    // method 2 codes end in the index ("A-1-1"), and method 3 codes end in a digit and a letter
    // ("A-1-1A").
    static const QHash<QString, QString> byCode = [] {
        QHash<QString, QString> h;
        for (int method = 1; method <= 3; ++method) {
            for (const MatrixCell &cell : cellsOf(method))
                h.insert(cell.code, cell.sentence);
        }
        return h;
    }();
    const QString stored = pask.toString().trimmed();
    const auto it = byCode.constFind(novertejums.toString().trimmed());
    // The full sentence is used only when the stored text is its beginning. Text edited by hand,
    // or an empty Pask, is returned as stored, even when the code names a cell.
    if (it != byCode.cend() && !stored.isEmpty() && it->startsWith(stored))
        return *it;
    return stored;
}

const std::vector<LevelLegend> &method1Levels()
{
    static const std::vector<LevelLegend> levels{
        {u"Nenozīmīgs risks"_s, u"I"_s,
         u"Speciāli pasākumi riska samazināšanai nav nepieciešami. Riskus dokumentēt nav nepieciešams"_s},
        {u"Pieņemams risks"_s, u"II"_s,
         u"Speciāli pasākumi riska samazināšanai nav nepieciešami, bet ieteicams izvērtēt, kādi pasākumi būtu "
           "veicami ar minimāliem materiāliem ieguldījumiem. Risks tomēr ir jākontrolē."_s},
        {u"Ciešams risks"_s, u"III"_s,
         u"Nepieciešami pasākumi riska samazināšanai, tie nav jāveic nekavējoties un jāņem vērā ekonomiskie "
           "apsvērumi. Pasākumi jāveic vismaz 3-5 mēnešu laikā pēc riska novērtējuma."_s},
        {u"Nozīmīgs risks"_s, u"IV"_s,
         u"Darbu nedrīkst veikt, kamēr nav veikti pasākumi riska samazināšanā vai novēršanā. Ja darbu nav "
           "iespējams pārtraukt, tad pasākumi (kolektīvie) jāveic 1-3 mēnešu laikā, atkarībā no riskam pakļauto "
           "darbinieku skaita. Jābūt savlaicīgi iegādātiem individuāliem aizsardzības līdzekļiem."_s},
        {u"Neciešams risks"_s, u"V"_s,
         u"Riska samazināšana ir obligāta. Ja līdzekļu trūkuma dēļ nav iespējams veikt preventīvos pasākumus, "
           "tad darbs bīstamajā zonā ir kategoriski aizliegts."_s},
    };
    return levels;
}

const std::vector<CriterionLegend> &criterionLegend()
{
    // The four bands cover the indexes 1 to 20 without gaps or overlaps, so every cell of methods
    // 2 and 3 falls in exactly one band.
    static const std::vector<CriterionLegend> rows{
        {1, 5, u"Nepieļaujams"_s},
        {6, 9, u"Nevēlams"_s},
        {10, 17, u"Pieļaujams ar atestāciju (analīzi, dokumentēšanu)"_s},
        {18, 20, u"Pieļaujams bez dokumentēšanas"_s},
    };
    return rows;
}

int criterionRowOfIndex(int index)
{
    const auto &rows = criterionLegend();
    // A linear search returns the first band that holds the index. For example, index 6 gives row
    // 2, and 0 or anything above 20 gives 0.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (index >= rows[k].from && index <= rows[k].to)
            return int(k) + 1;
    }
    return 0;
}

QString criterionBandText(int method, int legendRow)
{
    const auto &rows = criterionLegend();
    if (legendRow < 1 || legendRow > int(rows.size()))
        return {};
    const CriterionLegend &band = rows.at(std::size_t(legendRow - 1));
    // Method 1 also gets the numeric band text, because only method 3 lists codes.
    if (method != 3)
        return QStringLiteral("%1 - %2").arg(band.from).arg(band.to);
    // The codes listed are exactly the cells whose index lies in the band, so
    // the legend agrees with the highlighting and the stored sentences.
    QStringList codes;
    for (const MatrixCell &cell : cellsOf(3)) {
        if (cell.index >= band.from && cell.index <= band.to)
            codes << cell.shows;
    }
    // The codes sort as text. For band 1 (indexes 1 to 5), the cells show 1A, 1B, 2A, 1C and 2B,
    // and the result is "1A,1B,1C,2A,2B".
    codes.sort();
    return codes.join(QLatin1Char(','));
}

const std::vector<LikelihoodLegend> &likelihoodLegend()
{
    // The rows are in matrix row order A to E, and their names are also the row captions of
    // methods 2 and 3.
    static const std::vector<LikelihoodLegend> rows{
        {u"Bieži"_s, u"A"_s, u"Iespējams gadījums"_s, u"Vienā laidā pēc pieredzes"_s},
        {u"Iespējami"_s, u"B"_s, u"Dažkārt gadās vairākas reizes"_s, u"Bieži atgadās"_s},
        {u"Reti"_s, u"C"_s, u"Gadījumi ir reti"_s, u"Gadījumi ir vairāki"_s},
        {u"Maz ticami"_s, u"D"_s, u"Praktiski reti gadījumi"_s, u"Gadījumiem ir noteikti iemesli"_s},
        {u"Neiespējami"_s, u"E"_s, u"Tik maz, ka nav jāievēro"_s, u"Reti, bet iespējami gadījumi"_s},
    };
    return rows;
}

const std::vector<ConsequenceLegend> &consequenceLegend()
{
    // The rows are in column order 1 to 4, matching the grid's columns.
    static const std::vector<ConsequenceLegend> rows{
        {u"Katastrofiskas"_s, u"1"_s, u"Nāve vai pilnīgs sistēmas bojājums"_s},
        {u"Nozīmīgas"_s, u"2"_s, u"Nopietns bojājums,arodsaslimšana,sistēmas daļējs bojājums"_s},
        {u"Pieļaujamas"_s, u"3"_s, u"Mazsvarīgs bojājums, saslimšana, vidēja lieluma traumas"_s},
        {u"Nenozīmīgas"_s, u"4"_s, u"Mazs bojājums (iekārtu, sistēmu u.tml.), nelielas traumas"_s},
    };
    return rows;
}

} // namespace risks

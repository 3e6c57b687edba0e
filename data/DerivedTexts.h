#pragma once

// Texts that lists and windows derive from stored values. Plain functions of
// the values, so windows and reports print them alike.

#include <QString>
#include <QVariant>

namespace risks {

// A stored value as printed: empty for NULL.
QString plainText(const QVariant &value);

// "dd.mm.yyyy", or empty when the date's whole-day part (days since
// 30.12.1899) is below firstSetDay: such a date counts as not entered.
QString dateText(const QVariant &stored, int firstSetDay = 1);

// Employee name in trees and lists: surname, one blank, first name, trimmed.
QString employeeName(const QVariant &uzvards, const QVariant &vards);

// Shoe size shown as "##.#" (42.5 -> "42.5", 42 -> "42", 0 -> "") and
// clothing size as "##" (0 -> "").
QString shoeSizeText(const QVariant &apavi);
QString clothingSizeText(const QVariant &apgerbs);

// My_Derigums: the period with " mēn." when Periods is 1 or more; otherwise
// the date Derigums, empty when its whole-day part is below 2.
QString validityText(const QVariant &periods, const QVariant &derigums);
// My_Izmeri: the trimmed letter size, then three blanks, the size and " cm."
// when Izmers is above 0; trimmed as a whole.
QString sizeText(const QVariant &augums, const QVariant &izmers);
// My_Izsniegts: the pieces issued, empty when the item was never issued.
QString issuedText(const QVariant &issuedSum);
// My_IALAtlikums: bought minus issued minus written off.
qint64 remainingPieces(const QVariant &skaits, const QVariant &issuedSum, const QVariant &likvidets);

} // namespace risks

// Numbers typed and shown in the windows. A consultant may type a decimal
// comma or a decimal point whatever the system's separator; numbers are shown
// with the system's separator.
#pragma once

#include <QString>
#include <optional>

namespace skenbrus {

// The text as a decimal number, with "," or "." as decimal separator and
// optional blanks around it; nothing when it is not a finite number.
std::optional<double> LasDecimaltal(const QString& text);
// The text as a whole number (optional sign, blanks around it); nothing
// when it is not one or does not fit in 32 bits.
std::optional<int> LasHeltal(const QString& text);
// The system's decimal separator as one character ("," when it is not ASCII).
char DecimalTecken();
// x as it stands in an edit field: the system's decimal separator, no group
// separators and a plain minus, so that the text reads back.
QString RedigerbartTal(double x, int decimaler);
// x with the given number of decimals and the system's decimal separator.
QString VisaDecimaltal(double x, int decimaler);

}  // namespace skenbrus

/*
 * Reads typed numbers independently of the system's locale and writes them according to it;
 * RedigerbartTal bridges the two, so its output must stay within what LasDecimaltal accepts.
 */
#include "app/Talformat.h"

#include <QLocale>
#include <cmath>

namespace skenbrus {

std::optional<double> LasDecimaltal(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Exactly one separator of either kind; no group separators.
    if (t.count(',') + t.count('.') > 1) return std::nullopt;
    // The C locale reads only a point. "1,234" therefore becomes 1.234, not a thousand.
    t.replace(',', '.');
    // Keeps out forms the conversion would otherwise accept, such as "1e5" or "inf".
    for (const QChar c : t)
        if (!(c.isDigit() || c == '.' || c == '-' || c == '+')) return std::nullopt;
    bool ok = false;
    const double x = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<int> LasHeltal(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (!(c.isDigit() || c == '-' || c == '+')) return std::nullopt;
    bool ok = false;
    const int x = QLocale::c().toInt(t, &ok);
    if (!ok) return std::nullopt;
    return x;
}

char DecimalTecken() {
    const QString d = QLocale().decimalPoint();
    return d.size() == 1 && d[0].unicode() < 128 ? static_cast<char>(d[0].unicode()) : ',';
}

QString VisaDecimaltal(double x, int decimaler) {
    return QLocale().toString(x, 'f', decimaler);
}

}  // namespace skenbrus

namespace skenbrus {

QString RedigerbartTal(double x, int decimaler) {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Some locales write a minus sign other than the ASCII hyphen, which LasDecimaltal would
    // refuse.
    return l.toString(x, 'f', decimaler).replace(l.negativeSign(), QStringLiteral("-"));
}

}  // namespace skenbrus

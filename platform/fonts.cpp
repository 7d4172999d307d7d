#include "fonts.h"

#include "qt_compat.h"

#include <QStringList>

namespace platform {

QString arialFamily()
{
    static const QString family = [] {
        // Read from the list as installed: hasFamily() would have fontconfig apply its
        // substitution rules to each name first.
        const QStringList installed = installedFontFamilies();
        for (const QString& candidate : {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")})
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        return QStringLiteral("Arial");
    }();
    return family;
}

}  // namespace platform

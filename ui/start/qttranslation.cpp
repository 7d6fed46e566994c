// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/qttranslation.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace praxel {

// Loads Qt's Russian catalogue and hands it to the application, succeeding only if both steps do.
bool installQtRussian(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    const bool loaded = translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                                         QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Qt keeps only the pointer, so an installed translator must live on, owned by app; one that
    // failed is deleted.
    if (!loaded || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace praxel

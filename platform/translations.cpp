/*
 * Makes Polish the default locale, then tries Qt's own folder and a fixed system folder in turn,
 * installing the first qtbase_pl that loads.
 */
#include "platform/translations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace meron {

bool InstallPolishTranslations(QCoreApplication* application) {
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  auto* translator = new QTranslator(application);
  const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                             QStringLiteral("/usr/share/qt6/translations")};
  for (const QString& folder : folders) {
    if (translator->load(QStringLiteral("qtbase_pl"), folder)) {
      QCoreApplication::installTranslator(translator);
      return true;
    }
  }
  // Neither folder had it; the default locale set above stays Polish.
  delete translator;
  return false;
}

}  // namespace meron

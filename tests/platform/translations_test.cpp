/*
 * Installs the Polish translations on the running application and checks that they cover Qt's own
 * strings, not just the program's.
 */
#include "platform/translations.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace meron {
namespace {

TEST(TranslationsTest, QtsOwnButtonsSpeakPolish) {
  ASSERT_TRUE(InstallPolishTranslations(QCoreApplication::instance()));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Anuluj");
}

}  // namespace
}  // namespace meron

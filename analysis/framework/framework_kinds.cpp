/*
 * Adds two rows to the kind table, each with makeAndBuild instantiated for its data class, so that
 * the table can create the object without knowing the class.
 */
#include "analysis/framework/framework_kinds.h"

#include "analysis/framework/account_data.h"
#include "analysis/framework/company_presentation_data.h"
#include "analysis/framework/kind_table.h"
#include "analysis/framework/window_kind.h"

namespace meron {

void RegisterFrameworkKinds(KindTable& table) {
  table.add({.kind = WindowKind::kCompanyPresentation,
             .family = WindowFamily::kList,
             .makeData = makeAndBuild<CompanyPresentationData>,
             .helpContext = 1206});
  // The row sets instrumentFields because the default of 1 would claim an instrument.
  table.add({.kind = WindowKind::kUserAccount,
             .family = WindowFamily::kCash,
             .makeData = makeAndBuild<AccountData>,
             .helpContext = 1307,
             .instrumentFields = 0});
}

}  // namespace meron

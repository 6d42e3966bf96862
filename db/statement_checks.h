// The arithmetic checks of a half-year statement, in the order they run: each compares a total
// with a signed sum of other values of the record, and names the text (733 to 755) that tells
// the user which part of the statement disagrees. Values are record indices
// (db/financial_record.h), so the entry dialogs map their fields onto them and the demonstration
// data are held to the same rules.
//
// A check passes when |total - sum| is at most the tolerance: the sum counts only the values
// present, a missing total counts as 0. The tolerance is half a unit of the last decimal the
// entry fields hold (3 decimals of the unit shown), since figures typed in decimal are seldom
// exact in binary and their sums differ from the typed totals in the last bits.
#pragma once

#include <functional>
#include <vector>

#include "db/financial_record.h"
#include "util/types.h"

namespace meron {

struct StatementTerm {
  int sign = 1;  // +1 or -1
  int index = 0;
};

struct StatementCheck {
  int textId = 0;
  int total = 0;  // record index of the total
  std::vector<StatementTerm> terms;
};

inline constexpr Real kStatementTolerance = 0.0005L;

// The checks of the enterprise or the bank layout, in order.
const std::vector<StatementCheck>& statementChecks(bool bank);

// The signed sum of the values present among the terms (0 when none is).
Real checkSum(const StatementCheck& check, const std::function<Real(int index)>& valueOf);
bool checkPasses(const StatementCheck& check, const std::function<Real(int index)>& valueOf,
                 Real tolerance = kStatementTolerance);
bool checkPasses(const StatementCheck& check, const FinancialRecord& record,
                 Real tolerance = kStatementTolerance);
// The text of the first check the record fails, 0 when it passes them all.
int firstFailedCheck(const FinancialRecord& record, bool bank,
                     Real tolerance = kStatementTolerance);

}  // namespace meron

/*
 * Tests the figures of a statement against two tables of equations, one per record layout.
 * firstFailedCheck walks the table that statementChecks picks and stops at the first equation that
 * does not hold; checkPasses sets the equation's total against what checkSum adds up from its
 * terms. Values come through a callback, so entry fields and a stored record share the same
 * arithmetic.
 */
#include "db/statement_checks.h"

#include <cmath>

namespace meron {

namespace {

constexpr int M(int nn) { return monthlyValue(nn); }
constexpr int K(int nn) { return quarterlyValue(nn); }
constexpr int H(int nn) { return halfYearValue(nn); }

StatementTerm plus(int index) { return {1, index}; }
StatementTerm minus(int index) { return {-1, index}; }

std::vector<StatementTerm> allPlus(std::initializer_list<int> indices) {
  std::vector<StatementTerm> terms;
  for (int index : indices) terms.push_back(plus(index));
  return terms;
}

// Order matters, since the first failing row is the one reported: 747 tests H(43), which 749 uses
// for K(10), 750 uses that for M(1) and 751 that for M(2). In 744, H(27) = 10 and H(36) = 4 want
// H(37) = 6.
std::vector<StatementCheck> enterpriseChecks() {
  return {
      {733, H(1), allPlus({H(2), H(3), H(4)})},
      {734, K(0), allPlus({K(1), K(2), H(5)})},
      {735, H(0), allPlus({H(1), K(0), H(6), H(7)})},
      {736, H(9), allPlus({H(10), H(11), H(12), H(13)})},
      {737, H(15), allPlus({K(3), K(4)})},
      {738, H(8), allPlus({H(9), H(14), H(15), H(16), M(2)})},
      {739, H(0), allPlus({H(8)})},
      {740, H(17), allPlus({M(2), H(18), H(19), H(20)})},
      {741, H(21), allPlus({H(22), H(23), H(24), H(25)})},
      {742, H(27), allPlus({H(17), H(21), H(26)})},
      {743, H(36), allPlus({H(28), H(29), H(30), H(31), K(5), H(32), H(33), H(34), H(35)})},
      {744, H(37), {plus(H(27)), minus(H(36))}},
      {745, H(42), allPlus({H(38), H(39), H(40), H(41)})},
      {746, H(42), allPlus({H(37)})},
      {747, H(43), {plus(M(0)), minus(K(6))}},
      {748, K(8), allPlus({K(9), H(49), H(50)})},
      {749,
       K(10),
       {plus(H(43)), minus(H(44)), minus(H(45)), plus(H(46)), plus(H(47)), plus(H(48)),
        minus(K(8))}},
      {750, M(1), {plus(K(10)), plus(H(51)), minus(H(52))}},
      {751, M(2), {plus(M(1)), minus(K(12)), minus(K(13))}},
  };
}

// An index can play another part here than in the enterprise table: H(10) is a total here, a term
// of 736 there. 754 tests H(22) before 753 subtracts it. 746 flips the sign: H(41) = -5 wants
// H(48) = 5.
std::vector<StatementCheck> bankChecks() {
  return {
      {735, H(0), allPlus({H(1), H(2), K(1), K(2), H(3), H(4), H(5), H(6), H(7), H(8), H(9)})},
      {738, H(10),
       allPlus({K(5), K(6), H(11), H(12), H(13), H(14), H(15), H(16), H(17), H(18), H(19), H(20),
                M(2)})},
      {739, H(0), allPlus({H(10)})},
      {752, K(13), {plus(M(0)), minus(K(9)), plus(K(10)), plus(K(11)), minus(K(12))}},
      {754, H(22), allPlus({H(23), H(24)})},
      {753,
       H(28),
       {plus(K(13)), plus(K(14)), minus(H(22)), minus(H(25)), plus(H(26)), plus(H(27))}},
      {750, M(1), {plus(H(28)), plus(H(29)), minus(H(30))}},
      {751, M(2), {plus(M(1)), minus(K(17)), minus(H(31))}},
      {755, H(36), allPlus({M(2), H(32), H(33), H(34), H(35)})},
      {743, H(40), allPlus({H(37), H(38), H(39)})},
      {744, H(41), {plus(H(36)), minus(H(40))}},
      {745, H(48), allPlus({H(42), H(43), H(44), H(45), H(46), H(47)})},
      {746, H(48), {minus(H(41))}},
  };
}

}  // namespace

const std::vector<StatementCheck>& statementChecks(bool bank) {
  // Both tables are built on the first call, whichever is asked for, and last until the program
  // ends, so the returned reference stays valid.
  static const std::vector<StatementCheck> enterprise = enterpriseChecks();
  static const std::vector<StatementCheck> banks = bankChecks();
  return bank ? banks : enterprise;
}

Real checkSum(const StatementCheck& check, const std::function<Real(int index)>& valueOf) {
  Real sum = 0;
  for (const StatementTerm& term : check.terms) {
    Real value = valueOf(term.index);
    // Added in, the marker of a missing value would count as a figure; skipped, the terms +10,
    // missing, -4 give 6.
    if (!isMissing(value)) sum += term.sign * value;
  }
  return sum;
}

bool checkPasses(const StatementCheck& check, const std::function<Real(int index)>& valueOf,
                 Real tolerance) {
  Real total = valueOf(check.total);
  // With the terms missing too, 0 is compared with 0 and the check passes.
  if (isMissing(total)) total = 0;
  return std::fabs(total - checkSum(check, valueOf)) <= tolerance;
}

bool checkPasses(const StatementCheck& check, const FinancialRecord& record, Real tolerance) {
  return checkPasses(
      check, [&](int index) { return record[static_cast<std::size_t>(index)]; }, tolerance);
}

int firstFailedCheck(const FinancialRecord& record, bool bank, Real tolerance) {
  for (const StatementCheck& check : statementChecks(bank))
    if (!checkPasses(check, record, tolerance)) return check.textId;
  return 0;
}

}  // namespace meron

/*
 * Maps the 75 values of a record to bytes, to three-character references and to the rules of the
 * bank and enterprise layouts. The three groups lie one after another in the array, so comparing
 * an index with the group starts tells its group. isStock and isFlow both rest on usesValue, which
 * rejects indices outside the record or unused by the layout.
 */
#include "db/financial_record.h"

#include "util/le_codec.h"

namespace meron {

namespace {

// The last index of each group the layouts use.
constexpr int kLastEnterpriseQuarterly = quarterlyValue(13);
constexpr int kLastBankQuarterly = quarterlyValue(18);
constexpr int kLastEnterpriseHalfYear = halfYearValue(52);
constexpr int kLastBankHalfYear = halfYearValue(48);

}  // namespace

FinancialRecord blankFinancialRecord() {
  FinancialRecord record;
  record.fill(kMissingValue);
  return record;
}

void blankRecord(FinancialRecord& record) { record.fill(kMissingValue); }

bool isBlank(const FinancialRecord& record) {
  for (Real value : record)
    if (!isMissing(value)) return false;
  return true;
}

void encodeFinancialRecord(const FinancialRecord& record, std::uint8_t* bytes) {
  for (int i = 0; i < kFinancialValues; ++i)
    putReal(bytes + static_cast<std::size_t>(i) * kReal80Size, record[static_cast<std::size_t>(i)]);
}

FinancialRecord decodeFinancialRecord(const std::uint8_t* bytes) {
  FinancialRecord record;
  for (int i = 0; i < kFinancialValues; ++i)
    record[static_cast<std::size_t>(i)] =
        getValue(bytes + static_cast<std::size_t>(i) * kReal80Size);
  return record;
}

std::string valueCode(int index) {
  char letter = 'M';
  int nn = index;
  if (index >= kFirstHalfYearIndex) {
    letter = 'H';
    nn = index - kFirstHalfYearIndex;
  } else if (index >= kFirstQuarterlyIndex) {
    letter = 'K';
    nn = index - kFirstQuarterlyIndex;
  }
  // The range test overrides the letter chosen above: index 39 becomes H with 39 - 22 = 17, so
  // "H17", while 75 gives "---".
  if (index < 0 || index >= kFinancialValues) return "---";
  return std::string{letter, static_cast<char>('0' + nn / 10), static_cast<char>('0' + nn % 10)};
}

int valueIndexOf(const std::string& code) {
  if (code.size() != 3 || code[1] < '0' || code[1] > '9' || code[2] < '0' || code[2] > '9')
    return -1;
  int nn = (code[1] - '0') * 10 + (code[2] - '0');
  switch (code[0]) {
    // The limit keeps a reference inside its group; without it "M03" would name index 3, which is
    // K00.
    case 'M': return nn <= 2 ? monthlyValue(nn) : -1;
    case 'K': return nn <= 18 ? quarterlyValue(nn) : -1;
    case 'H': return nn <= 52 ? halfYearValue(nn) : -1;
    default: return -1;
  }
}

bool usesValue(int index, bool bank) {
  if (index < 0 || index >= kFinancialValues) return false;
  if (index < kFirstQuarterlyIndex) return true;
  if (index < kFirstHalfYearIndex)
    return index <= (bank ? kLastBankQuarterly : kLastEnterpriseQuarterly);
  return index <= (bank ? kLastBankHalfYear : kLastEnterpriseHalfYear);
}

bool isStock(int index, bool bank) {
  if (!usesValue(index, bank) || index < kFirstQuarterlyIndex) return false;
  // Stocks lead their group: for banks indices 3 to 11 here and 22 to 42 below, for enterprises 3
  // to 7 and 22 to 38.
  if (index < kFirstHalfYearIndex) return index <= quarterlyValue(bank ? 8 : 4);
  return index <= halfYearValue(bank ? 20 : 16);
}

bool isFlow(int index, bool bank) { return usesValue(index, bank) && !isStock(index, bank); }

int valuesCarriedBy(int month) {
  // June (month 5) also passes the quarter test, so the half-year test has to come first.
  if (month % 6 == 5) return kFinancialValues;
  if (month % 3 == 2) return kFirstHalfYearIndex;
  return kFirstQuarterlyIndex;
}

}  // namespace meron

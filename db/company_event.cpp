/*
 * Translates one corporate event between its in-memory form and its fixed-size LTD record. Both
 * directions handle the kind and the date first, then switch on the kind, because the bytes from
 * offset 4 on are laid out differently for each kind. The offsets in the two switches must stay
 * equal, or a written record would be read back wrongly.
 */
#include "db/company_event.h"

#include <cstring>

#include "util/le_codec.h"

namespace meron {

CompanyEvent CompanyEvent::decode(const std::uint8_t* record) {
  // Fields the kind does not store keep their defaults, so a Split comes back with kMissingValue
  // as its price. A kind outside the enum matches no case and returns with only kind and date
  // filled.
  CompanyEvent event;
  event.kind = static_cast<EventKind>(getU16(record));
  event.date = getU16(record + 2);
  switch (event.kind) {
    case EventKind::Entry:
      event.shares = getI32(record + 4);
      event.circulationPercent = getValue(record + 8);
      event.issuePrice = getValue(record + 18);
      event.nominalPrice = getValue(record + 28);
      break;
    case EventKind::Issue:
      event.shares = getI32(record + 4);
      event.circulationPercent = getValue(record + 8);
      event.issuePrice = getValue(record + 18);
      break;
    case EventKind::Split: event.splitRatio = getI16(record + 4); break;
    case EventKind::Dividend: event.dividend = getValue(record + 4); break;
    case EventKind::Circulation: event.circulationPercent = getValue(record + 4); break;
    case EventKind::Leave: break;
    case EventKind::Rights:
      event.rightsEnd = getU16(record + 4);
      event.rightsFirstSession = getI16(record + 6);
      event.rightsSessionCount = getI16(record + 8);
      event.rightsBase = getI16(record + 10);
      event.issuePrice = getValue(record + 12);
      event.rightsRatioA = getI16(record + 22);
      event.rightsRatioB = getI16(record + 24);
      break;
  }
  return event;
}

void CompanyEvent::encode(std::uint8_t* record) const {
  // Zeroing first gives the bytes a kind leaves unused a fixed value, so equal events encode to
  // equal records.
  std::memset(record, 0, kEventRecordSize);
  putU16(record, static_cast<std::uint16_t>(kind));
  putU16(record + 2, date);
  switch (kind) {
    case EventKind::Entry:
      putI32(record + 4, shares);
      putReal(record + 8, circulationPercent);
      putReal(record + 18, issuePrice);
      putReal(record + 28, nominalPrice);
      break;
    case EventKind::Issue:
      putI32(record + 4, shares);
      putReal(record + 8, circulationPercent);
      putReal(record + 18, issuePrice);
      break;
    case EventKind::Split: putI16(record + 4, splitRatio); break;
    case EventKind::Dividend: putReal(record + 4, dividend); break;
    case EventKind::Circulation: putReal(record + 4, circulationPercent); break;
    case EventKind::Leave: break;
    case EventKind::Rights:
      putU16(record + 4, rightsEnd);
      putI16(record + 6, rightsFirstSession);
      putI16(record + 8, rightsSessionCount);
      putI16(record + 10, rightsBase);
      putReal(record + 12, issuePrice);
      putI16(record + 22, rightsRatioA);
      putI16(record + 24, rightsRatioB);
      break;
  }
}

}  // namespace meron

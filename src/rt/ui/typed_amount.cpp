#include "rt/ui/typed_amount.h"

#include <algorithm>
#include <string>

#include "rt/text/strings.h"

namespace rt::ui {

using rt::text::Decimal;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view s) {
  for (char c : s)
    if (!isDigit(c)) return false;
  return true;
}

// The whole part's digits without its thousands points, or nothing when the points do not group
// it by threes ("1.234.567" is read, "12.34" and "1..234" are not).
std::optional<std::string> wholeDigits(std::string_view s) {
  if (s.find('.') == std::string_view::npos) {
    if (!allDigits(s)) return std::nullopt;
    return std::string(s);
  }
  std::string out;
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const std::size_t point = s.find('.', start);
    const std::string_view group = s.substr(start, point == std::string_view::npos ? std::string_view::npos : point - start);
    const bool sized = first ? !group.empty() && group.size() <= 3 : group.size() == 3;
    if (!sized || !allDigits(group)) return std::nullopt;
    out += group;
    if (point == std::string_view::npos) return out;
    start = point + 1;
  }
}

TypedAmount refused(Refusal r) { return {Decimal(), r}; }

}  // namespace

TypedAmount readTypedAmount(std::string_view text, const AmountPlaces& places) {
  std::string_view s = rt::text::alltrim(text);
  if (s.empty()) return {Decimal(), std::nullopt};
  const bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);

  std::string_view whole = s, fraction;
  if (const std::size_t comma = s.find(','); comma != std::string_view::npos) {
    whole = s.substr(0, comma);
    fraction = s.substr(comma + 1);
    if (!allDigits(fraction)) return refused(Refusal::NotAccepted);  // a second comma, a point or a letter after it
  } else if (const std::size_t point = s.rfind('.');
             point != std::string_view::npos && s.size() - point - 1 >= 1 &&
             static_cast<int>(s.size() - point - 1) <= std::max(2, places.decimals)) {
    whole = s.substr(0, point);
    fraction = s.substr(point + 1);
    if (!allDigits(fraction)) return refused(Refusal::NotAccepted);
  }
  std::optional<std::string> digits = whole.empty() ? std::optional<std::string>("") : wholeDigits(whole);
  if (!digits) return refused(Refusal::NotAccepted);
  if (digits->empty() && fraction.empty()) return refused(Refusal::NotAccepted);  // "-", "," or "." alone
  if (negative && !places.negative) return refused(Refusal::Negative);

  const std::size_t lead = digits->find_first_not_of('0');
  const int significant = lead == std::string::npos ? 0 : static_cast<int>(digits->size() - lead);
  // A minus sign takes one of the whole part's places on screen.
  const int room = places.whole - (negative ? 1 : 0);
  if (significant > room || static_cast<int>(fraction.size()) > places.decimals) return refused(Refusal::TooBig);

  const std::string exact = (significant == 0 ? std::string("0") : digits->substr(lead)) +
                            (fraction.empty() ? std::string() : "." + std::string(fraction));
  const std::optional<Decimal> d = Decimal::parse(exact);
  if (!d) return refused(Refusal::NotAccepted);
  return {negative ? -*d : *d, std::nullopt};
}

}  // namespace rt::ui

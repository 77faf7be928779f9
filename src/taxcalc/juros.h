// The monthly interest table UFIRM ("YYYYMM", TJM in percent) and the one walk over it that
// every late payment uses: the monthly tax's corrected column, the payment slips and the
// corrected refund and quota list. The walk also says which of its months the table lacks, so
// that no path takes a month the office has not entered yet as 0% without a word.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "rt/db/table.h"
#include "rt/text/date.h"
#include "rt/text/decimal.h"

namespace taxcalc {

// A month counted from year 0: year * 12 + month - 1, so the next month is + 1.
int mesCorrido(int ano, int mes);
inline int mesCorrido(rt::text::Date d) { return mesCorrido(d.year(), d.month()); }

// The table's rates by month. Rows whose ANOMES is not "YYYYMM", and months without a rate
// yet (TJM 0), are left out.
using TaxasJuros = std::map<int, rt::text::Decimal>;
TaxasJuros taxasJuros(rt::db::Table& ufirm);

struct JurosMeses {
  rt::text::Decimal fator;   // percent: 1 for the month of payment plus the months between
  std::vector<int> faltam;   // months between that the table lacks (mesCorrido), in order
};

// The interest of a payment due in month `de` and made in month `ate`: 1% plus the rate of
// every month after `de` and before `ate` that the table has; 0 when `de` lies after `ate`.
// The due month's own rate never counts, so the walk does not need its row.
JurosMeses jurosEntre(const TaxasJuros& taxas, int de, int ate);

// The months several walks lacked, each once and in order.
void juntaFaltam(std::vector<int>& todos, const std::vector<int>& mais);

// What the clerk is told when a walk lacked months ("" when none): the months named, as
// "MM/YYYY" or a range of them, within the 80 columns of the status line.
std::string avisoFaltamJuros(const std::vector<int>& faltam);

}  // namespace taxcalc

/*
 * Keeps counters and revenue in one map keyed by placement text and prints them as a fixed-width
 * table. The recording methods go through At, so whichever call comes first creates the row, and
 * no order between them is enforced. Totals are summed from the rows on demand, so there is no
 * second figure to keep in step.
 */
#include "game/services/bridge/AdsLedger.h"

#include <iomanip>
#include <ostream>
#include <sstream>

namespace Brisalt::Bridge {

AdsLedger::Row& AdsLedger::At(const std::string& placement) {
    return rows_[placement];
}

void AdsLedger::Request(const std::string& placement, const std::string& format) {
    Row& r = At(placement);
    // The first non-empty format sticks; a later request with another format still counts in this
    // row.
    if (r.format.empty()) r.format = format;
    ++r.requests;
}
void AdsLedger::Due(const std::string& placement) {
    ++At(placement).due;
}
void AdsLedger::Filled(const std::string& placement) {
    ++At(placement).filled;
}
void AdsLedger::Shown(const std::string& placement) {
    ++At(placement).shown;
}
void AdsLedger::Revenue(const std::string& placement, const std::string& network, double usd) {
    Row& r = At(placement);
    r.revenue += usd;
    r.networks[network] += usd;
}

const AdsLedger::Row* AdsLedger::Find(const std::string& placement) const {
    // Using find instead of At keeps a query from adding an empty row to the printed table.
    auto it = rows_.find(placement);
    return it == rows_.end() ? nullptr : &it->second;
}

double AdsLedger::total() const {
    double sum = 0;
    for (const auto& [placement, r] : rows_) sum += r.revenue;
    return sum;
}

void AdsLedger::Print(std::ostream& out, const std::string& prefix) const {
    // A local stream keeps the precision and alignment flags from leaking into the caller's
    // stream.
    std::ostringstream o;
    o << std::fixed << std::setprecision(4);
    o << prefix << std::left << std::setw(20) << "placement" << std::setw(14) << "format" << std::right
      << std::setw(9) << "requests" << std::setw(6) << "due" << std::setw(8) << "filled" << std::setw(7)
      << "shown" << std::setw(15) << "revenue (USD)"
      << "\n";
    std::map<std::string, double> networks;
    for (const auto& [placement, r] : rows_) {
        o << prefix << std::left << std::setw(20) << placement << std::setw(14) << r.format << std::right
          << std::setw(9) << r.requests << std::setw(6) << r.due << std::setw(8) << r.filled << std::setw(7)
          << r.shown << std::setw(15) << r.revenue << "\n";
        for (const auto& [network, usd] : r.networks) networks[network] += usd;
    }
    // The width 64 is the sum of the columns before revenue, 20 + 14 + 9 + 6 + 8 + 7, so the sums
    // line up under that heading; network lines use two spaces plus 62.
    o << prefix << std::left << std::setw(64) << "total" << std::right << std::setw(15) << total() << "\n";
    for (const auto& [network, usd] : networks)
        o << prefix << "  " << std::left << std::setw(62) << network << std::right << std::setw(15) << usd
          << "\n";
    out << o.str();
}

}  // namespace Brisalt::Bridge

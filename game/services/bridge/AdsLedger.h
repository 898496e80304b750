#pragma once
// A tally of the advertisements of one run, per placement: what callers asked for, how many
// requests the pacing let through, how many found an advertisement ready, how many were shown
// and what they paid. The hub and the adapters write it; the autoplay prints it, so a
// publisher can try pacing values on a desktop before sending them as remote values.
//
// Full-screen placements are the callers' texts ("win", "skip", "opengame_aoa"); the banners
// count under "banner", "mrec" and "collapsible_banner", where a request is a load, a fill a
// loaded advertisement and a show a paid impression.
#include <iosfwd>
#include <map>
#include <string>

namespace Brisalt::Bridge {

class AdsLedger {
public:
    struct Row {
        std::string format;
        int requests = 0;
        int due = 0;  // let through by the pacing
        int filled = 0;
        int shown = 0;
        double revenue = 0;                      // US dollars
        std::map<std::string, double> networks;  // revenue per network
    };

    void Request(const std::string& placement, const std::string& format);
    void Due(const std::string& placement);
    void Filled(const std::string& placement);
    void Shown(const std::string& placement);
    void Revenue(const std::string& placement, const std::string& network, double usd);

    const std::map<std::string, Row>& rows() const { return rows_; }
    const Row* Find(const std::string& placement) const;
    double total() const;
    void Clear() { rows_.clear(); }

    // One line per placement under a heading, then the total and the revenue per network;
    // every line starts with `prefix`.
    void Print(std::ostream& out, const std::string& prefix = "ads: ") const;

private:
    Row& At(const std::string& placement);
    std::map<std::string, Row> rows_;
};

}  // namespace Brisalt::Bridge

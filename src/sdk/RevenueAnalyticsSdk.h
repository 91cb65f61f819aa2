#pragma once
#include <string>

namespace sdk {

// What the game needs of the revenue-analytics SDK: ad-revenue records and custom
// events carrying a JSON text.
class RevenueAnalyticsSdk {
 public:
  enum class AdType { Banner, Mrec, Interstitial, Rewarded, Other, Native };
  struct AdRevenue {
    double amount = 0.0;
    std::string currency;
    AdType adType = AdType::Other;
    std::string network;
    std::string unitId;
  };

  virtual ~RevenueAnalyticsSdk() = default;
  virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
  virtual void ReportEvent(const std::string& name, const std::string& json) = 0;

  static const char* Name(AdType type);
};

}  // namespace sdk

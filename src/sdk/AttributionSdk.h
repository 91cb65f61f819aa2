#pragma once
#include <optional>
#include <string>

namespace sdk {

// What the game needs of the attribution SDK: ad revenue tracked with its source.
class AttributionSdk {
 public:
  struct AdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::optional<std::string> network;
    std::optional<std::string> unit;
  };

  virtual ~AttributionSdk() = default;
  virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace sdk

/*
 * Writes each tracked ad revenue as one log record, with the optional network and unit after the
 * four fixed fields.
 */
#include "sdk/SimulatedAttributionSdk.h"

#include "sdk/AnalyticsLog.h"

namespace sdk {

void SimulatedAttributionSdk::TrackAdRevenue(const AdRevenue& r) {
  nlohmann::ordered_json fields{
      {"sdk", "attribution"}, {"source", r.source}, {"revenue", r.revenue}, {"currency", r.currency}};
  if (r.network) fields["network"] = *r.network;
  if (r.unit) fields["unit"] = *r.unit;
  log_.Write("event", fields);
}

}  // namespace sdk

/*
 * A stateless interface: an implementation supplies the virtual calls that send events, while the
 * static Name overloads turn the enum values into text without needing an instance.
 */
#pragma once
#include <string>

namespace sdk {

// What the game needs of the event-analytics SDK: progression, design and ad events.
class EventAnalyticsSdk {
 public:
  enum class ProgressionStatus { Start, Complete, Fail };
  enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
  enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

  virtual ~EventAnalyticsSdk() = default;
  virtual void Initialize() = 0;
  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& name) = 0;
  virtual void AddDesignEvent(const std::string& name) = 0;
  virtual void AddAdEvent(AdAction action, AdType type, const std::string& adSdkName, const std::string& placement) = 0;

  // The argument's enum type picks the overload; scoped enums do not convert to one another.
  static const char* Name(ProgressionStatus s);
  static const char* Name(AdAction a);
  static const char* Name(AdType t);
};

}  // namespace sdk

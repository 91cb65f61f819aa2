#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // Copies: an action may add listeners, or destroy this button.
  const auto calls = onClickCalls;
  const auto listeners = onClick;
  for (const ButtonCall& call : calls) call.Invoke();
  for (const auto& listener : listeners)
    if (listener) listener();
}

}  // namespace engine

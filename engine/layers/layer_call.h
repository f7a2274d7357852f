// The block a layer operation travels in from another thread to the window
// thread: its first word is the target layer, whose hook recognises the block
// as its own; the rest are the operation and its arguments, which the block
// unpacks and runs itself.
#pragma once

#include <windows.h>

#include <tuple>
#include <type_traits>

namespace VRN {

class CLayerControl;

struct LayerCallHead {
  CLayerControl* target;
  LRESULT (*run)(LayerCallHead* call);
};

template <class Class, class Result, class... Params>
struct LayerCall : LayerCallHead {
  using Operation = Result (Class::*)(Params...);

  template <class... Args>
  LayerCall(Class* layer, Operation operation, Args... args)
      : LayerCallHead{layer, &Run}, operation(operation), arguments(args...) {}

  static LRESULT Run(LayerCallHead* head) {
    auto* call = static_cast<LayerCall*>(head);
    auto* layer = static_cast<Class*>(call->target);
    return std::apply(
        [&](auto&... args) -> LRESULT {
          if constexpr (std::is_void_v<Result>) {
            (layer->*call->operation)(args...);
            return 0;
          } else {
            return static_cast<LRESULT>((layer->*call->operation)(args...));
          }
        },
        call->arguments);
  }

  Operation operation;
  std::tuple<std::decay_t<Params>...> arguments;
};

}  // namespace VRN

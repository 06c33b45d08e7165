#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace Kelvane::UI {

// The look of the standard buttons and end screens as one authored asset:
// two fonts and the sprites of each button's up (normal) and down (pressed)
// state, of the win and lose pictures and of the stars. Fonts and sprites are
// names in the content; an empty name leaves the element showing its default.
// A pack setter puts a pack on a scene's elements.
class KV_UIPack : public engine::Asset {
  public:
    std::string buttonFont;
    std::string labelFont;

    std::string pauseButtonUp;
    std::string pauseButtonDown;
    std::string vibrationOnUp;
    std::string vibrationOnDown;
    std::string vibrationOffUp;
    std::string vibrationOffDown;
    std::string reloadUp;
    std::string reloadDown;
    std::string audioOnUp;
    std::string audioOnDown;
    std::string audioOffUp;
    std::string audioOffDown;
    std::string win;
    std::string lose;
    std::string winContinueUp;
    std::string winContinueDown;
    std::string winRetryUp;
    std::string winRetryDown;
    std::string loseRetryUp;
    std::string loseRetryDown;
    std::string shine;
    std::string starsBackground;
    std::string starLeft;
    std::string starMiddle;
    std::string starRight;
};

}  // namespace Kelvane::UI

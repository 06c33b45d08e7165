#pragma once

struct SaveData;

// A part of the level that travels in the saved game in progress. The
// saved-game loader calls Save on the main thread when it takes the image,
// in a fixed order (the current tutorial, tower, dropper, points, rules);
// each part copies its own share into the image and touches nothing else.
// Reading back is each part's own business at its level start, when
// GameLoader::IsValidData holds.
class ISaveable {
  public:
    virtual void Save(SaveData& data) = 0;

  protected:
    ~ISaveable() = default;
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The animation state of a 2D skeleton as state: which named animation each
// track plays, whether it loops and how far it has got. The skeleton's
// animations and their lengths are registered by whoever builds the object
// (the scene builder, from the skeleton's data); nothing here poses bones.
// Gameplay reads Duration() to wait for an animation to play out.
class SkeletonAnimationState {
  public:
    struct TrackEntry {
        std::string name;
        float duration = 0.0f;
        bool loop = false;
        float time = 0.0f;
        // A non-looping entry that has played to its end (it holds the
        // last pose).
        bool Complete() const { return !loop && time >= duration; }
    };

    // Adds or replaces an animation of this skeleton; negative lengths read 0.
    void RegisterAnimation(std::string name, float duration);
    bool HasAnimation(std::string_view name) const;
    // The length of a registered animation in seconds; 0 for an unknown one.
    float AnimationDuration(std::string_view name) const;

    // Starts `name` on `track` from its beginning, replacing what the track
    // played. An unknown name or a negative track changes nothing and gives
    // nullptr.
    const TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Empties a track; a track never set is left alone.
    void ClearTrack(int track);
    void ClearTracks();
    // What `track` plays, or nullptr when it is empty.
    const TrackEntry* GetCurrent(int track) const;

    // Moves every playing track on by `dt` seconds (looping tracks wrap,
    // others hold at their end). Allocates nothing.
    void Update(float dt);

  private:
    struct Animation {
        std::string name;
        float duration;
    };
    struct Track {
        TrackEntry entry;
        bool playing = false;
    };

    const Animation* Find(std::string_view name) const;

    std::vector<Animation> animations_;
    std::vector<Track> tracks_;
};

}  // namespace engine

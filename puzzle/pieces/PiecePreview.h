#pragma once

#include <cstdint>
#include <memory>

#include "engine/atoms/Atoms.h"
#include "engine/core/Connection.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "framework/pools/KV_PoolObject.h"
#include "puzzle/pieces/BrickPieceDataEvent.h"
#include "puzzle/pieces/Piece.h"

class MeshVariable;
class PieceDropper;
class Tower;

// The landing preview: a ghost of the dropper's active piece at the cells
// where it would land if dropped now, white while every ghost brick lands
// inside the tower and in the warning colour when any would land at or above
// the top ring. It follows the tower's rotation, fading out and in around
// each move.
//
// The preview's object sits under the tower's rotating root, so cell poses
// place the ghosts directly. The ghosts are plain brick objects borrowed from
// `brickPool`; they go back when the preview is cleared. All ghosts draw with
// this preview's own copy of `previewMaterial`, made when the component
// wakes, so fading and colouring it touches nothing else. Kinds that draw
// their own preview (drill, press) get no ghost and are told through their
// preview hooks instead.
//
// The scene builder sets the fields before the object wakes; the events are
// heard while the component is enabled. Main thread only.
class PiecePreview : public engine::Behaviour {
  public:
    // Settings and events --------------------------------------------------------

    engine::Ref<Tower> tower;
    engine::Ref<PieceDropper> dropper;
    // The ghost material, copied once when the component wakes.
    engine::Ref<engine::Material> previewMaterial;
    // Plain brick objects (carrying a BrickInstance with mesh filter and
    // renderer) used as ghosts.
    engine::Ref<Kelvane::KV_PoolObject> brickPool;
    // Source of the ghosts' brick mesh.
    engine::Ref<MeshVariable> meshes;
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color alarmColor{1.0f, 0.0f, 0.0f, 1.0f};
    // Scaled seconds of each fade; 0 or less shows and hides at once.
    float fadeDuration = 0.1f;
    // The opacity of the shown preview.
    float opacity = 0.8f;
    // Heard: true draws the preview, false fades it out.
    engine::Ref<engine::BoolEvent> showPreviewRequest;
    // Heard: a new active piece is drawn (unless the preview is still shown).
    engine::Ref<BrickPieceDataEvent> onPieceSpawned;
    // Heard: the tower's rotation; the preview moves with it.
    engine::Ref<engine::IntEvent> onTowerRotate;

    const int32_t colorId = engine::Shader::PropertyToID("_Color");
    const int32_t opacityId = engine::Shader::PropertyToID("_Transparency_Value");

    // Operations -------------------------------------------------------------------

    // Handler of `showPreviewRequest`.
    void OnShowPreviewRequest(bool show);
    // Builds the ghost of the dropper's active piece and moves it into place.
    // Does nothing while the preview is shown or when the active piece has
    // no entries.
    void DrawPreview();
    // Fades the preview out; the ghosts stay, invisible, until the next
    // DrawPreview clears them.
    void FadeOutPreview();
    // Tells the kinds the preview is gone and hands the ghosts back.
    void ClearPreview();
    // Moves a shown preview to the landing cells for the tower's current
    // facing column, fading out and in when `fadeDuration` > 0.
    void MovePreview();
    // Calls every previewed kind's fade hook with `value` and the grid column
    // its brick would land in.
    void SetTypesFade(float value);
    // Puts the ghosts on their landing cells and picks the colour.
    void SetPieceInPosition();
    // Scaled-time fade of the material's opacity to `target` (easing in).
    engine::Routine Fade(float target);
    // Fade out, move, fade in.
    engine::Routine MovePreviewSequence();

    // State -------------------------------------------------------------------------

    // The ghost piece: the active piece's local coordinates and kinds, last
    // entry first, with a ghost brick or none per entry.
    const Piece& PreviewPiece() const { return piece_; }
    // This preview's own material; none before the component wakes.
    engine::Material* InstancedMaterial() const { return instancedMaterial_.get(); }
    // The facing column (wrapped) used by the current placement.
    int32_t TowerColumn() const { return towerColumn_; }
    // The preview is shown.
    bool Active() const { return active_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnPieceSpawned() { DrawPreview(); }
    void OnTowerRotate() { MovePreview(); }
    // (towerColumn_ + localColumn) wrapped into the tower's grid.
    int32_t GridColumn(int32_t localColumn) const;
    void SetOpacity(float value);
    float Opacity() const;

    Piece piece_{true};
    std::unique_ptr<engine::Material> instancedMaterial_;
    int32_t towerColumn_ = 0;
    bool active_ = false;

    // The handlers put on the heard events at OnEnable; OnDisable takes them
    // off those same events even if the fields were rewired since.
    engine::Connections listening_;
};

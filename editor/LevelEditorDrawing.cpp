// Level editor: the picture. The game draws its frame (background, wall,
// paddle, ball); the editor adds its marks on top, with the game's sprite
// shader and brick texture, tinted.
#include "editor/LevelEditor.h"

#include "framework/gl/KrGL2DObject.h"
#include "framework/gl/KrGLResourceManager.h"
#include "game/GameLevelLayout.h"

namespace {

const glm::vec4 kUnreachable{0.9f, 0.05f, 0.05f, 0.6f};
const glm::vec4 kCursor{1.0f, 0.85f, 0.0f, 1.0f};
const glm::vec4 kCursorEdge{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kCursorFill{1.0f, 1.0f, 1.0f, 0.25f};
// A yellow frame between two black lines: it shows on every brick colour.
constexpr float kCursorThickness = 6.0f;
constexpr float kCursorEdgeWidth = 1.5f;
constexpr float kUnreachableFrame = 4.0f;
// The chosen tile, in the bottom-left corner.
const glm::vec2 kSampleSize{68.0f, 24.0f};
constexpr float kSampleMargin = 8.0f;

KrGLShader* SpriteShader() {
    return KrGLResourceManager::GetShader("sprite");
}

} // namespace

void LevelEditor::Display() {
    DisplayFunc();
    if (mPlaying) {
        return;
    }
    for (const LevelReach::Cell& cell : mReach.unreachable) {
        const CellBox box = cellBox(cell.row, cell.column);
        drawBox(box, kUnreachable);
        drawFrame(box, kUnreachableFrame, glm::vec4(glm::vec3(kUnreachable), 1.0f));
    }
    if (mDocument.Rows() > 0 && mDocument.Columns() > 0) {
        const CellBox cursor = cellBox(mCursorRow, mCursorColumn);
        drawBox(cursor, kCursorFill);
        drawFrame(cursor, kCursorThickness, kCursorEdge);
        const float inset = kCursorEdgeWidth;
        drawFrame({cursor.corner + inset, cursor.size - 2.0f * inset},
                  kCursorThickness - 2.0f * kCursorEdgeWidth, kCursor);
    }
    drawTileSample();
}

// The cell's brick as the layout places it: its corner, its whole-pixel size.
LevelEditor::CellBox LevelEditor::cellBox(std::size_t row, std::size_t column) const {
    const glm::vec2 unit = GameLevelLayout::CellSize(mCodes, levelWidth(), levelHeight());
    return {{unit.x * static_cast<float>(column), unit.y * static_cast<float>(row)},
            {static_cast<float>(static_cast<int>(unit.x)), unit.y}};
}

void LevelEditor::drawBox(const CellBox& box, glm::vec4 color) {
    mMark->mPosition = glm::vec3(box.corner, 0.0f);
    mMark->mScale = glm::vec3(box.size, 0.0f);
    mMark->mColor = color;
    mMark->Draw(SpriteShader());
}

void LevelEditor::drawFrame(const CellBox& box, float thickness, glm::vec4 color) {
    const glm::vec2 c = box.corner;
    const glm::vec2 s = box.size;
    drawBox({c, {s.x, thickness}}, color);
    drawBox({{c.x, c.y + s.y - thickness}, {s.x, thickness}}, color);
    drawBox({c, {thickness, s.y}}, color);
    drawBox({{c.x + s.x - thickness, c.y}, {thickness, s.y}}, color);
}

// A brick of the chosen code, made by the game's level itself so that it
// has the game's colour (made again only when the code or the window's
// height changes); an empty frame for code 0.
void LevelEditor::drawTileSample() {
    const glm::vec2 corner(kSampleMargin,
                           static_cast<float>(GetHeight()) - kSampleMargin - kSampleSize.y);
    if (mSampleCode != mTile || mSampleHeight != GetHeight() || mTileSample.mBricks.empty()) {
        mTileSample = GameLevel();
        mTileSample.init({{mTile}}, static_cast<unsigned int>(kSampleSize.x),
                         static_cast<unsigned int>(kSampleSize.y));
        for (KrGL2DObject& brick : mTileSample.mBricks) {
            brick.mPosition = glm::vec3(corner, 0.0f);
        }
        mSampleCode = mTile;
        mSampleHeight = GetHeight();
    }
    mTileSample.Draw(SpriteShader());
    drawFrame({corner, kSampleSize}, 2.0f, kCursor);
}

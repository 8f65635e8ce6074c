// posepass-silhouettes [out.png]: the contact sheet of every move's silhouette, front view
// (orthographic along +z), at the slide values 0, 0.25, 0.5, 0.75 and 1, one row a move, the
// frame a wall can hold (x -1.8..1.8, y 0..3) drawn around each. Red dots are the ray markers.
// Rendered on the CPU from the real rig and data/poses.json; no window, no GL.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "SheetText.h"
#include "content/PlayerBuilder.h"
#include "content/Silhouette.h"
#include "core/PlayerMode.h"
#include "gameplay/Player.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace pp;

// Each value is fed to the animators as flipTime and gives one column. The column heads keep four
// characters of the number, so 0.25 prints in full but a third decimal would be cut off.
constexpr float kSlides[] = {0, 0.25f, 0.5f, 0.75f, 1};
constexpr int kLabelWidth = 180;
constexpr int kPad = 4;

// Pixels are packed RGB, three bytes each, row after row from the top with no padding. The buffer
// has to be sized to width * height * 3 before the first Set, which checks coordinates against
// width and height, not against the vector.
struct Image {
    int width, height;
    std::vector<uint8_t> rgb;
    // Takes 0xRRGGBB and drops points outside the image, so text running over an edge is clipped.
    void Set(int x, int y, uint32_t c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = (c >> 16) & 0xff;
        p[1] = (c >> 8) & 0xff;
        p[2] = c & 0xff;
    }
};

void Text(Image& img, int x, int y, const std::string& s, uint32_t color, int scale) {
    DrawSheetText(x, y, s, scale, [&](int px, int py) { img.Set(px, py, color); });
}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "silhouettes.png";
    Engine engine;
    GameObject* root = BuildPlayer(engine);
    // The second player, switched on only for the two-player moves. The code relies on the root
    // having at least two children, in this order.
    GameObject* c2 = root->transform().GetChild(1)->gameObject();
    std::vector<Animator*> animators;
    for (int i = 0; i < 2; ++i)
        animators.push_back(root->transform().GetChild(i)->gameObject()->GetComponent<Animator>());

    // The first argument doubles as a switch here: this value prints the table and returns before
    // any image is made.
    if (out == "--key-floor") {
        // For authoring: the lowest point of every key pose, one line a key.
        for (int m = 0; m < kPlayerModeCount; ++m) {
            const auto mode = static_cast<PlayerMode>(m);
            const std::string state = PlayerModeUtils::getAnimationName(mode);
            const PoseClip* clip = animators[0]->PoseClipOf(state);
            // A state with no pose clip prints nothing, as the null check ends the loop at once.
            for (size_t k = 0; clip && k < clip->keys.size(); ++k) {
                animators[0]->Play(state);
                animators[0]->SetFloat("flipTime", clip->keys[k].time);
                animators[0]->Evaluate();
                // Only the first child is rendered, so the second player's lowest point is not in
                // these numbers.
                const Silhouette s = RenderSilhouette(*root->transform().GetChild(0)->gameObject());
                std::printf("%s %zu %.4f\n", state.c_str(), k, s.minY);
            }
        }
        return 0;
    }
    const SilhouetteFrame frame;  // 2 cm cells
    const int cellW = frame.width, cellH = frame.height;
    const int cols = static_cast<int>(std::size(kSlides));
    // Five columns give 180 + 5 * (cellW + 4) + 4, which leaves the same 4 pixel gap after the
    // last cell as before the first. The top 24 rows hold the slide labels.
    Image img{
        kLabelWidth + cols * (cellW + kPad) + kPad, 24 + kPlayerModeCount * (cellH + kPad), {}};
    img.rgb.assign(static_cast<size_t>(img.width) * img.height * 3, 0xff);
    for (int c = 0; c < cols; ++c)
        Text(img, kLabelWidth + c * (cellW + kPad) + cellW / 2 - 20, 6,
             "slide " + std::to_string(kSlides[c]).substr(0, 4), 0x333333, 2);

    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        const std::string state = PlayerModeUtils::getAnimationName(mode);
        const bool two = PlayerModeUtils::isDoublePlayerMode(mode);
        // Both animators are posed for every move; this alone decides whether the second body and
        // its markers appear.
        c2->SetActive(two);
        const int top = 24 + m * (cellH + kPad);
        Text(img, 6, top + cellH / 2 - 8, state, 0x222222, 2);
        for (int c = 0; c < cols; ++c) {
            for (Animator* a : animators) {
                a->Play(state);
                a->SetFloat("flipTime", kSlides[c]);
                a->Evaluate();
            }
            const Silhouette s = RenderSilhouette(*root, frame);
            const int left = kLabelWidth + c * (cellW + kPad) + kPad;
            // Tints the whole cell pink. The floor side has 0.06 of slack, so a foot slightly
            // below zero does not count.
            const bool outside = s.minX < frame.minX || s.maxX > frame.maxX ||
                                 s.minY < frame.minY - 0.06f || s.maxY > frame.maxY;
            for (int y = 0; y < cellH; ++y)
                for (int x = 0; x < cellW; ++x) {
                    uint32_t color = s.At(x, y) ? 0x2b3a67 : (outside ? 0xffd0d0 : 0xf1efe8);
                    if (!s.At(x, y) && y == cellH - 1) color = 0x9a8f7a;  // the floor
                    // Dashed centre line, two pixels on and two off. It comes after the floor
                    // test, so it wins where they cross, while the silhouette covers both.
                    if (!s.At(x, y) && x == cellW / 2 && y % 4 < 2) color = 0xd6d0c2;
                    img.Set(left + x, top + y, color);
                }
            for (Transform* t : Player::FindRayCastInChildren(&root->transform())) {
                if (!t->gameObject()->activeInHierarchy()) continue;
                const Vec3 p = t->position();
                // World position to cell: rows grow downward, so y is measured from the top. With
                // minX -1.8, maxY 3 and 2 cm cells, the point (0.01, 1.01) lands in column 90, row
                // 99.
                const int px = static_cast<int>((p.x - frame.minX) / frame.cellWidth());
                const int py = static_cast<int>((frame.maxY - p.y) / frame.cellHeight());
                // A 3x3 dot, clipped to its own cell because Set only guards the image edge and
                // would let it spill into a neighbour.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (px + dx >= 0 && px + dx < cellW && py + dy >= 0 && py + dy < cellH)
                            img.Set(left + px + dx, top + py + dy, 0xe23b3b);
            }
        }
    }
    // Where a move leaves the frame a wall can hold, sampled finer than the sheet.
    int faults = 0;
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        const std::string state = PlayerModeUtils::getAnimationName(mode);
        c2->SetActive(PlayerModeUtils::isDoublePlayerMode(mode));
        // 41 samples, 0.025 apart with both ends included, so i = 10 is 0.25 and the sheet's own
        // five values are covered.
        for (int i = 0; i <= 40; ++i) {
            const float v = static_cast<float>(i) / 40;
            for (Animator* a : animators) {
                a->Play(state);
                a->SetFloat("flipTime", v);
                a->Evaluate();
            }
            const Silhouette s = RenderSilhouette(*root, SilhouetteFrame{});
            // The same limits as literals: a minY of -0.05 passes, -0.07 is reported.
            if (s.minX < -1.8f || s.maxX > 1.8f || s.minY < -0.06f || s.maxY > 3.0f) {
                std::fprintf(stderr, "%s at %.3f: x %.2f..%.2f, y %.2f..%.2f\n", state.c_str(), v,
                             s.minX, s.maxX, s.minY, s.maxY);
                ++faults;
            }
        }
    }
    // Only a report: the sheet is still written and the exit code stays 0.
    if (faults) std::fprintf(stderr, "%d samples outside x -1.8..1.8, y 0..3\n", faults);

    // The last argument is the row stride in bytes, and a zero result means the write failed.
    if (!stbi_write_png(out.c_str(), img.width, img.height, 3, img.rgb.data(), img.width * 3)) {
        std::fprintf(stderr, "posepass-silhouettes: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d moves x %d slide values\n", out.c_str(), kPlayerModeCount, cols);
    return 0;
}

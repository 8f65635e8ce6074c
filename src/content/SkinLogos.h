#pragma once
// The skins' logos: pictures of the character wearing each skin, taken in a booth out of the
// game camera's sight the first time they are asked for (SkinsManager::RequestLogos) where a
// renderer draws, then kept for the whole program. Until then (and for ever in a headless run) a
// logo is a blank picture of the same size, so whoever shows it needs no second path.

namespace pp {

class Engine;
class SkinsManager;

// Gives every skin of `skins` its logo, and sets the booth to be built at the first request
// while pictures are still missing.
void AttachSkinLogos(Engine& engine, SkinsManager& skins);
// Forgets the pictures and whether a renderer was found (tests that add or drop a renderer).
void ForgetSkinLogos();

}  // namespace pp

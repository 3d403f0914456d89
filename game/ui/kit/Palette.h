#pragma once
// The interface's one palette: every screen of every scene takes its colours from here, so a
// colour with one name has one value everywhere.
#include "engine/math/Color.h"

namespace game::kit {

// Grounds: the darkest ink, the cards laid on it and their lighter frames.
inline constexpr engine::Color kInk = engine::Color::Bytes(14, 18, 34);
inline constexpr engine::Color kCard = engine::Color::Bytes(30, 37, 62);
inline constexpr engine::Color kCardLight = engine::Color::Bytes(48, 58, 84);
inline constexpr engine::Color kCardEdge = engine::Color::Bytes(88, 104, 160);
inline constexpr engine::Color kInset = engine::Color::Bytes(34, 42, 66);
// The customisation sheet: a slightly see-through card over the showroom.
inline constexpr engine::Color kSheet = engine::Color::Bytes(20, 26, 44, 238);
// The garage's plum panels.
inline constexpr engine::Color kPlumPanel = engine::Color(0.10f, 0.06f, 0.20f, 0.78f);
inline constexpr engine::Color kPlum = engine::Color(0.16f, 0.06f, 0.24f, 1);
inline constexpr engine::Color kPale = engine::Color(0.93f, 0.9f, 1.0f, 1);
// A dark veil over the game behind a screen.
inline constexpr engine::Color kDim = engine::Color(0.02f, 0.03f, 0.08f, 0.78f);

// Text.
inline constexpr engine::Color kText = engine::Color::Bytes(226, 232, 244);
inline constexpr engine::Color kMuted = engine::Color::Bytes(150, 164, 200);

// Accents: button faces, badges, highlights.
inline constexpr engine::Color kGreen = engine::Color::Bytes(46, 196, 120);
inline constexpr engine::Color kBuy = engine::Color::Bytes(76, 196, 96);
inline constexpr engine::Color kBlue = engine::Color::Bytes(52, 140, 240);
inline constexpr engine::Color kGold = engine::Color::Bytes(255, 196, 0);
inline constexpr engine::Color kOrange = engine::Color::Bytes(255, 140, 50);
inline constexpr engine::Color kRed = engine::Color::Bytes(236, 72, 72);
inline constexpr engine::Color kPink = engine::Color::Bytes(236, 72, 153);
inline constexpr engine::Color kCyan = engine::Color::Bytes(64, 200, 230);
inline constexpr engine::Color kSteel = engine::Color::Bytes(92, 102, 130);

}  // namespace game::kit

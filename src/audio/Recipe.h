#pragma once
#include <cstdint>

namespace audio {

// The kinds of sound the game makes. Each family is one synthesis routine; a recipe picks the
// family and tunes it.
enum class Family : std::uint8_t {
    MetalHit,     // a struck metal object: inharmonic partials, long ring
    MetalRattle,  // a locked metal door shaken: quick low clunks and rattle
    MetalCreak,   // a rusty hinge or a heavy door turning: stick-slip squeal
    Latch,        // a latch, a key or a small metal click
    WoodKnock,    // wood set down or knocked
    WoodCreak,    // an old wooden lid or door
    WoodBreak,    // splintering wood
    DrawerSlide,  // a drawer or a part pulled out
    StoneScrape,  // stone moving on stone
    StoneThud,    // a block set down, a heavy step
    StoneBreak,   // concrete broken
    WaterPour,    // water poured or emptied
    WaterStream,  // running water (loops)
    WaterRipple,  // a still water surface (loops)
    Splash,       // something surfacing from water
    Wading,       // steps in water
    Fire,         // a fire's crackle (loops)
    Hiss,         // the snake's hiss
    Spray,        // a sprayer
    Cloth,        // cloth rubbed, a swipe
    Paper,        // paper, leather, a wallet
    Glass,        // a glass lid or cup
    RopeCut,      // a rope cut, a snapping fibre
    Button,       // a push button
    PickUp,       // an item taken
    Chime,        // a lock opened, a success
    Bell,         // a tower bell
    Fanfare,      // the game clear
    Music,        // the ambient title music (loops)
};

struct Recipe {
    Family family = Family::Button;
    float seconds = 0.3f;  // length of the rendered sound
    float pitch = 1;       // frequency scale of the family's natural pitch
    int count = 1;         // strikes, clicks, steps ... where the family has them
    float bright = 0.5f;   // 0 dull ... 1 bright
};

}  // namespace audio

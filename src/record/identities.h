#pragma once
// The game's fixed identities by name: room types, mail senders and slot numbers. Tables and rules
// use these names instead of bare numbers.

// Room types, as the catalogue numbers them (typeName[t]).
enum RoomType : int {
    kLeer = 0,  // an empty slot; also "no type" where a list entry or a pending order names none
    kKraftwerk = 1,
    kWasserwerk = 2,
    kAcker = 3,
    kGarten = 4,
    kZeltlager = 5,
    kBergwerk = 6,
    kWohneinheit = 7,
    kLuftfilter = 8,
    kWerkstatt = 9,
    kSchule = 10,
    kBadehaus = 11,
    kLabor = 12,
    kKraftwerk2 = 13,
    kKrankenhaus = 14,
    kKiLuftfilter = 15,
    kKiKraftwerk = 16,
    kWasserwerk2 = 17,
    kLuftfilter2 = 18,
    kWachhaus = 19,
    kKiWachhaus = 20,
    kMediStation = 21,
    kKapelle = 22,
    kRattenfaenger = 23,
    kKantine = 24,
    kTreibhaus = 25,
    kUniversitaet = 26,
    kKiVersion3 = 27,
    kEctoSchild = 28,
    kBaracken = 29,
    kLager = 30,
    kWasserpumpe = 31,
    kKiWasserwerk = 32,
    kKiTreibhaus = 33,
    kTerraformer = 34,
};
constexpr int kTypeCount = 35;  // room types 0..34
constexpr int kLastType = kTerraformer;
// The list button past the last type: it holds the picture of an empty list entry.
constexpr int kNoTypeButton = kLastType + 1;

// Slots 0..57, top to bottom; the last four form level 7, the one that floods.
constexpr int kSlotCount = 58;
constexpr int kLastSlot = kSlotCount - 1;
constexpr int kFirstFloodSlot = 54;

// Who writes a mail (senderNames[n]); the AI writes without a name.
enum Sender : int {
    kAiSender = 0,
    kIlkaDorn = 1,
    kRikPalmer = 2,
    kOlafSteen = 3,  // security
    kDrMeiSoto = 4,
};
constexpr int kLastSender = kDrMeiSoto;

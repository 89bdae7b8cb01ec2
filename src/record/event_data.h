#pragma once
// The chance events and the department heads' advice as rows of data/events.toml: when a row
// applies, what it changes in the state, who writes and which texts. The rules interpret the rows.
#include <string>
#include <vector>

#include "record/text_table.h"

class DataFiles;
struct DataProblem;
struct GameState;

// A number, or a state value (times/over/plus/minus a number), optionally cut to its whole part:
// "resources", "20", "morale_plus + 10", "whole sick_residents / 2".
struct EventValue {
    int field = -1;  // index into the event fields; -1: just the number
    double number = 0;
    char op = 0;  // '+', '-', '*', '/' with `operand`; 0: none
    double operand = 0;
    bool whole = false;
    double of(const GameState& s) const;
};

// "LEFT OP RIGHT" with OP one of < > <= >= == !=.
struct EventCondition {
    EventValue left, right;
    std::string op;
    bool holds(const GameState& s) const;
};

// "FIELD += VALUE", "FIELD -= VALUE", "FIELD = VALUE", each optionally "... if CONDITION"; or one of
// the named effects: "lose_resident" (one resident less, never below none), "cue NAME" (a sound).
struct EventEffect {
    enum Kind { Change, LoseResident, Cue } kind = Change;
    int field = -1;
    char op = '=';  // '+', '-', '='
    EventValue value;
    std::vector<EventCondition> guard;  // all must hold, else the effect is skipped
    std::string cue;
    // Applies a Change (with its guard); the named effects are the rules' to carry out.
    void change(GameState& s) const;
};

struct EventRow {
    int number = 0;                    // the roll (events, rats); the place in the order (advice)
    std::vector<EventCondition> when;  // all must hold
    std::vector<EventEffect> effects;  // in order
    int sender = 0;
    std::string text;  // the mail's keys are text + ".subject" and text + ".body"
};

struct EventTable {
    std::vector<EventRow> events;  // the department mail roll, 1..49
    std::vector<EventRow> rats;    // the rat clock's roll, 0..9
    std::vector<EventRow> advice;  // in the order they are tried
    // The first row of `rows` with that number whose conditions hold; nullptr if none.
    static const EventRow* pick(const std::vector<EventRow>& rows, int number, const GameState& s);
};

// The values the advice texts may name; the rules fill in each of them.
extern const std::vector<std::string> kEventTextParameters;

// Reads `path` into `out`, checking field names, kinds, effects and that each text key is defined
// in `texts` with no braces but kEventTextParameters. Problems are appended.
void readEventData(DataFiles& files, const std::string& path, const TextTable& texts, EventTable& out,
                   std::vector<DataProblem>& problems);

// The state value names the rows may use, for the documentation and tests.
std::vector<std::string> eventFieldNames();

/*
 * Keeps one shared do-nothing callback per signature, alive until program exit.
 */
#include "util/ActionExtensions.h"

const Action& ActionExtensions::EmptyAction() {
    // Wraps a real lambda, so it tests true, unlike a default-constructed std::function.
    static const Action empty = [] {};
    return empty;
}

const ActionInt& ActionExtensions::EmptyActionInt() {
    static const ActionInt empty = [](int) {};
    return empty;
}

const ActionFloat& ActionExtensions::EmptyActionFloat() {
    static const ActionFloat empty = [](float) {};
    return empty;
}

const ActionBool& ActionExtensions::EmptyActionBool() {
    static const ActionBool empty = [](bool) {};
    return empty;
}

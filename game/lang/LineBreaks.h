#pragma once
// Word texts keep a line break as the two characters backslash and n; this turns every such
// pair into a real line break ("a\\nb" -> "a\nb"). Other backslashes stay as they are.
#include <string>
#include <string_view>

std::string WithLineBreaks(std::string_view text);

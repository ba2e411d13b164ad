#pragma once

// The glass shape of a level. The numbers are fixed by the game's data and do not
// follow the order of declaration.
enum class Shape : int {
    RECTANGLE = 0,
    TRAPEZIUM = 2,
    TRIANGLE = 1,
    CYLINDER = 3,
};

// Upper-case name of a shape ("RECTANGLE"), "UNKNOWN" for any other value.
const char* shapeName(Shape shape);

/*
 * Turns a shape value into fixed text, with a fallback for values outside the enum.
 */
#include "gameplay/Shape.h"

const char* shapeName(Shape shape) {
    switch (shape) {
        case Shape::RECTANGLE: return "RECTANGLE";
        case Shape::TRAPEZIUM: return "TRAPEZIUM";
        case Shape::TRIANGLE: return "TRIANGLE";
        case Shape::CYLINDER: return "CYLINDER";
    }
    return "UNKNOWN";
}

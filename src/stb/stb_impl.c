/* The stb libraries' implementations, compiled with the game for every build
 * (desktop, browser, sanitizers, fuzzing) rather than taken prebuilt, so that
 * they get these options:
 * - only the two picture formats the game reads, PNG and JPEG: bytes of any
 *   other kind (a promotion download can be anything) never reach a decoder;
 * - the decoders' memory handed out zeroed: a damaged JPEG that uses a
 *   Huffman table it never defined then reads zeros, not the tables an
 *   earlier picture left in that memory (which made it read far out of bounds).
 * Files are read and written by the game itself, never through stdio here. */
#include <stdlib.h>

#define STBI_MALLOC(size) calloc(1, size)
#define STBI_REALLOC(p, size) realloc(p, size)
#define STBI_FREE(p) free(p)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_WRITE_NO_STDIO

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>

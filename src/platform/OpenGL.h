// OpenGL.h — the OpenGL 1.1 entry-point table and the GL types and numbers the engine uses.
// Nothing links OpenGL: the driver loader (GLDriver.h) fills the table by name from the GL
// library it loads, and the engine calls through the qgl wrappers below, which call the
// table's slot of the same name. A slot is null until a driver is loaded; calling a null
// slot is the caller's fault (only the OpenGL video mode calls them, after a load).
#pragma once
#include "platform/WinTypes.h"

// Expands four lists of function names into one enum, whose values index both the array of raw
// function pointers and the array of their names, so that slot, name and typed call hang on one
// spelling. A qgl call fixes its slot at compile time, reads the pointer from the shared array at
// run time, casts it to the signature written in the wrapper and calls it. Nothing on that path
// tests for null or for a wrong signature, so a load must come first and each wrapper must match
// the real function. The typedefs and constants supply the argument types and values.
typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
// Signed is spelled out because plain char is unsigned on some platforms. The widths of these
// types matter: the driver reads arguments and arrays as they stand, and no compiler check
// compares them with the driver's own.
typedef signed char GLbyte;
typedef short GLshort;
typedef int GLint;
// Signed although it holds sizes and counts: GL answers a negative one, such as a viewport width
// of -1, with GL_INVALID_VALUE instead of taking it for a huge number.
typedef int GLsizei;
typedef unsigned char GLubyte;
typedef unsigned short GLushort;
typedef unsigned int GLuint;
typedef float GLfloat;
// The type itself limits nothing. It marks parameters that GL 1.1 clamps to 0..1 when it receives
// them, so a clear colour of 1.5 acts as 1.0.
typedef float GLclampf;
typedef double GLdouble;
typedef double GLclampd;
typedef void GLvoid;

// A function pointer of any type, as the loader hands it out; cast to the real type to call.
typedef void (*PROC)();

// These are real constants, not macros: #ifdef cannot test for them, and a system GL header
// included earlier would replace the names with its own numbers and break these lines. glGetError
// hands back one recorded error and clears it, and it must not be called between glBegin and
// glEnd.
constexpr GLenum GL_NO_ERROR = 0;
constexpr GLenum GL_INVALID_ENUM = 0x0500;
constexpr GLenum GL_INVALID_VALUE = 0x0501;
constexpr GLenum GL_INVALID_OPERATION = 0x0502;
constexpr GLenum GL_STACK_OVERFLOW = 0x0503;
constexpr GLenum GL_STACK_UNDERFLOW = 0x0504;
constexpr GLenum GL_OUT_OF_MEMORY = 0x0505;

// Modes for glBegin. The vertex count decides what is drawn: six vertices make four triangles as a
// strip or a fan, three separate lines as GL_LINES, but just one quad as GL_QUADS, where the two
// left over are ignored. GL_POLYGON is reliable for convex outlines only.
constexpr GLenum GL_POINTS = 0x0000;
constexpr GLenum GL_LINES = 0x0001;
constexpr GLenum GL_TRIANGLE_STRIP = 0x0005;
constexpr GLenum GL_TRIANGLE_FAN = 0x0006;
constexpr GLenum GL_QUADS = 0x0007;
constexpr GLenum GL_POLYGON = 0x0009;

// Single bits, to be joined with | for glClear: both together are 0x4100, which clears colour and
// depth in one call. The clear obeys the scissor box while GL_SCISSOR_TEST is enabled.
constexpr GLbitfield GL_DEPTH_BUFFER_BIT = 0x0100;
constexpr GLbitfield GL_COLOR_BUFFER_BIT = 0x4000;

// Factors for glBlendFunc, which shares the numbers 0 and 1 with GL_POINTS and GL_LINES; the
// parameter decides the meaning. In GL 1.1 the SRC_COLOR pair is valid only as destination factor
// and the DST_COLOR pair only as source factor; the other way round gives GL_INVALID_ENUM. Source
// GL_DST_COLOR with destination GL_ZERO multiplies the picture by the incoming colour.
constexpr GLenum GL_ZERO = 0;
constexpr GLenum GL_ONE = 1;
constexpr GLenum GL_SRC_COLOR = 0x0300;
constexpr GLenum GL_ONE_MINUS_SRC_COLOR = 0x0301;
constexpr GLenum GL_SRC_ALPHA = 0x0302;
constexpr GLenum GL_ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr GLenum GL_DST_COLOR = 0x0306;
constexpr GLenum GL_ONE_MINUS_DST_COLOR = 0x0307;

// GL_FRONT and GL_BACK name polygon sides for glCullFace but colour buffers for glReadBuffer.
// GL_CW and GL_CCW tell glFrontFace which winding counts as front. Winding is judged in window
// coordinates, so a projection that flips one axis swaps front and back.
constexpr GLenum GL_FRONT = 0x0404;
constexpr GLenum GL_BACK = 0x0405;
constexpr GLenum GL_CW = 0x0900;
constexpr GLenum GL_CCW = 0x0901;

constexpr GLenum GL_POLYGON_STIPPLE = 0x0B42;
constexpr GLenum GL_CULL_FACE = 0x0B44;
constexpr GLenum GL_CULL_FACE_MODE = 0x0B45;
constexpr GLenum GL_FRONT_FACE = 0x0B46;
constexpr GLenum GL_LIGHTING = 0x0B50;
constexpr GLenum GL_SHADE_MODEL = 0x0B54;
constexpr GLenum GL_DEPTH_TEST = 0x0B71;
constexpr GLenum GL_DEPTH_CLEAR_VALUE = 0x0B73;
// Names for reading a matrix back, each filling 16 values. glMatrixMode takes GL_MODELVIEW and
// GL_PROJECTION instead, and the two kinds are not interchangeable.
constexpr GLenum GL_MODELVIEW_MATRIX = 0x0BA6;
constexpr GLenum GL_PROJECTION_MATRIX = 0x0BA7;
// A query of this or of GL_SCISSOR_BOX writes four integers (x, y, width, height), so the caller's
// array needs room for four. GL_COLOR_CLEAR_VALUE likewise writes four components.
constexpr GLenum GL_VIEWPORT = 0x0BA2;
constexpr GLenum GL_BLEND_DST = 0x0BE0;
constexpr GLenum GL_BLEND_SRC = 0x0BE1;
constexpr GLenum GL_BLEND = 0x0BE2;
constexpr GLenum GL_READ_BUFFER = 0x0C02;
constexpr GLenum GL_SCISSOR_BOX = 0x0C10;
constexpr GLenum GL_SCISSOR_TEST = 0x0C11;
constexpr GLenum GL_COLOR_CLEAR_VALUE = 0x0C22;
// Row alignment in bytes for pixels sent to GL; GL_PACK_ALIGNMENT is the same for pixels read
// back. It may be 1, 2, 4 or 8 and starts at 4. An RGBA byte row is a multiple of 4 already, but
// at 8 a row of three pixels takes 16 bytes, not 12.
constexpr GLenum GL_UNPACK_ALIGNMENT = 0x0CF5;
constexpr GLenum GL_PACK_ALIGNMENT = 0x0D05;
constexpr GLenum GL_TEXTURE_2D = 0x0DE1;

constexpr GLenum GL_UNSIGNED_BYTE = 0x1401;
constexpr GLenum GL_MODELVIEW = 0x1700;
constexpr GLenum GL_PROJECTION = 0x1701;
constexpr GLenum GL_RGBA = 0x1908;
constexpr GLenum GL_FLAT = 0x1D00;
constexpr GLenum GL_SMOOTH = 0x1D01;
// A texture environment mode like GL_MODULATE and GL_DECAL, though its number lies apart from
// theirs because GL shares it with the stencil operations.
constexpr GLenum GL_REPLACE = 0x1E01;
// Names for glGetString, which needs a current context. The string belongs to GL and must not be
// freed or written.
constexpr GLenum GL_VENDOR = 0x1F00;
constexpr GLenum GL_RENDERER = 0x1F01;
constexpr GLenum GL_VERSION = 0x1F02;

constexpr GLenum GL_MODULATE = 0x2100;
constexpr GLenum GL_DECAL = 0x2101;
constexpr GLenum GL_TEXTURE_ENV_MODE = 0x2200;
constexpr GLenum GL_TEXTURE_ENV = 0x2300;
// The wrappers for texture parameters and environment take a float, so such a number travels as
// 9728.0. Integers of this size are exact in a float, and nothing is lost.
constexpr GLenum GL_NEAREST = 0x2600;
constexpr GLenum GL_TEXTURE_MAG_FILTER = 0x2800;
// GL's initial value for this filter uses mipmaps. A texture given only level 0 stays incomplete,
// and is drawn as if texturing were off, until the filter is set to one without mipmaps, such as
// GL_NEAREST.
constexpr GLenum GL_TEXTURE_MIN_FILTER = 0x2801;
// Asks which texture is bound, 0 being the default one; useful for putting a binding back after a
// temporary change.
constexpr GLenum GL_TEXTURE_BINDING_2D = 0x8069;

// Every name of the table, in table order: the OpenGL 1.1 functions, the window-system
// context functions, the pixel-format and swap functions, and the GLU functions.
#define GL11_FUNCTIONS(X) \
    X(glAccum) X(glAlphaFunc) X(glAreTexturesResident) X(glArrayElement) X(glBegin) X(glBindTexture) X(glBitmap) \
    X(glBlendFunc) X(glCallList) X(glCallLists) X(glClear) X(glClearAccum) X(glClearColor) X(glClearDepth) \
    X(glClearIndex) X(glClearStencil) X(glClipPlane) X(glColor3b) X(glColor3bv) X(glColor3d) X(glColor3dv) \
    X(glColor3f) X(glColor3fv) X(glColor3i) X(glColor3iv) X(glColor3s) X(glColor3sv) X(glColor3ub) \
    X(glColor3ubv) X(glColor3ui) X(glColor3uiv) X(glColor3us) X(glColor3usv) X(glColor4b) X(glColor4bv) \
    X(glColor4d) X(glColor4dv) X(glColor4f) X(glColor4fv) X(glColor4i) X(glColor4iv) X(glColor4s) X(glColor4sv) \
    X(glColor4ub) X(glColor4ubv) X(glColor4ui) X(glColor4uiv) X(glColor4us) X(glColor4usv) X(glColorMask) \
    X(glColorMaterial) X(glColorPointer) X(glCopyPixels) X(glCopyTexImage1D) X(glCopyTexImage2D) \
    X(glCopyTexSubImage1D) X(glCopyTexSubImage2D) X(glCullFace) X(glDeleteLists) X(glDeleteTextures) \
    X(glDepthFunc) X(glDepthMask) X(glDepthRange) X(glDisable) X(glDisableClientState) X(glDrawArrays) \
    X(glDrawBuffer) X(glDrawElements) X(glDrawPixels) X(glEdgeFlag) X(glEdgeFlagPointer) X(glEdgeFlagv) \
    X(glEnable) X(glEnableClientState) X(glEnd) X(glEndList) X(glEvalCoord1d) X(glEvalCoord1dv) X(glEvalCoord1f) \
    X(glEvalCoord1fv) X(glEvalCoord2d) X(glEvalCoord2dv) X(glEvalCoord2f) X(glEvalCoord2fv) X(glEvalMesh1) \
    X(glEvalMesh2) X(glEvalPoint1) X(glEvalPoint2) X(glFeedbackBuffer) X(glFinish) X(glFlush) X(glFogf) \
    X(glFogfv) X(glFogi) X(glFogiv) X(glFrontFace) X(glFrustum) X(glGenLists) X(glGenTextures) X(glGetBooleanv) \
    X(glGetClipPlane) X(glGetDoublev) X(glGetError) X(glGetFloatv) X(glGetIntegerv) X(glGetLightfv) \
    X(glGetLightiv) X(glGetMapdv) X(glGetMapfv) X(glGetMapiv) X(glGetMaterialfv) X(glGetMaterialiv) \
    X(glGetPixelMapfv) X(glGetPixelMapuiv) X(glGetPixelMapusv) X(glGetPointerv) X(glGetPolygonStipple) \
    X(glGetString) X(glGetTexEnvfv) X(glGetTexEnviv) X(glGetTexGendv) X(glGetTexGenfv) X(glGetTexGeniv) \
    X(glGetTexImage) X(glGetTexLevelParameterfv) X(glGetTexLevelParameteriv) X(glGetTexParameterfv) \
    X(glGetTexParameteriv) X(glHint) X(glIndexMask) X(glIndexPointer) X(glIndexd) X(glIndexdv) X(glIndexf) \
    X(glIndexfv) X(glIndexi) X(glIndexiv) X(glIndexs) X(glIndexsv) X(glIndexub) X(glIndexubv) X(glInitNames) \
    X(glInterleavedArrays) X(glIsEnabled) X(glIsList) X(glIsTexture) X(glLightModelf) X(glLightModelfv) \
    X(glLightModeli) X(glLightModeliv) X(glLightf) X(glLightfv) X(glLighti) X(glLightiv) X(glLineStipple) \
    X(glLineWidth) X(glListBase) X(glLoadIdentity) X(glLoadMatrixd) X(glLoadMatrixf) X(glLoadName) X(glLogicOp) \
    X(glMap1d) X(glMap1f) X(glMap2d) X(glMap2f) X(glMapGrid1d) X(glMapGrid1f) X(glMapGrid2d) X(glMapGrid2f) \
    X(glMaterialf) X(glMaterialfv) X(glMateriali) X(glMaterialiv) X(glMatrixMode) X(glMultMatrixd) \
    X(glMultMatrixf) X(glNewList) X(glNormal3b) X(glNormal3bv) X(glNormal3d) X(glNormal3dv) X(glNormal3f) \
    X(glNormal3fv) X(glNormal3i) X(glNormal3iv) X(glNormal3s) X(glNormal3sv) X(glNormalPointer) X(glOrtho) \
    X(glPassThrough) X(glPixelMapfv) X(glPixelMapuiv) X(glPixelMapusv) X(glPixelStoref) X(glPixelStorei) \
    X(glPixelTransferf) X(glPixelTransferi) X(glPixelZoom) X(glPointSize) X(glPolygonMode) X(glPolygonOffset) \
    X(glPolygonStipple) X(glPopAttrib) X(glPopClientAttrib) X(glPopMatrix) X(glPopName) X(glPrioritizeTextures) \
    X(glPushAttrib) X(glPushClientAttrib) X(glPushMatrix) X(glPushName) X(glRasterPos2d) X(glRasterPos2dv) \
    X(glRasterPos2f) X(glRasterPos2fv) X(glRasterPos2i) X(glRasterPos2iv) X(glRasterPos2s) X(glRasterPos2sv) \
    X(glRasterPos3d) X(glRasterPos3dv) X(glRasterPos3f) X(glRasterPos3fv) X(glRasterPos3i) X(glRasterPos3iv) \
    X(glRasterPos3s) X(glRasterPos3sv) X(glRasterPos4d) X(glRasterPos4dv) X(glRasterPos4f) X(glRasterPos4fv) \
    X(glRasterPos4i) X(glRasterPos4iv) X(glRasterPos4s) X(glRasterPos4sv) X(glReadBuffer) X(glReadPixels) \
    X(glRectd) X(glRectdv) X(glRectf) X(glRectfv) X(glRecti) X(glRectiv) X(glRects) X(glRectsv) X(glRenderMode) \
    X(glRotated) X(glRotatef) X(glScaled) X(glScalef) X(glScissor) X(glSelectBuffer) X(glShadeModel) \
    X(glStencilFunc) X(glStencilMask) X(glStencilOp) X(glTexCoord1d) X(glTexCoord1dv) X(glTexCoord1f) \
    X(glTexCoord1fv) X(glTexCoord1i) X(glTexCoord1iv) X(glTexCoord1s) X(glTexCoord1sv) X(glTexCoord2d) \
    X(glTexCoord2dv) X(glTexCoord2f) X(glTexCoord2fv) X(glTexCoord2i) X(glTexCoord2iv) X(glTexCoord2s) \
    X(glTexCoord2sv) X(glTexCoord3d) X(glTexCoord3dv) X(glTexCoord3f) X(glTexCoord3fv) X(glTexCoord3i) \
    X(glTexCoord3iv) X(glTexCoord3s) X(glTexCoord3sv) X(glTexCoord4d) X(glTexCoord4dv) X(glTexCoord4f) \
    X(glTexCoord4fv) X(glTexCoord4i) X(glTexCoord4iv) X(glTexCoord4s) X(glTexCoord4sv) X(glTexCoordPointer) \
    X(glTexEnvf) X(glTexEnvfv) X(glTexEnvi) X(glTexEnviv) X(glTexGend) X(glTexGendv) X(glTexGenf) X(glTexGenfv) \
    X(glTexGeni) X(glTexGeniv) X(glTexImage1D) X(glTexImage2D) X(glTexParameterf) X(glTexParameterfv) \
    X(glTexParameteri) X(glTexParameteriv) X(glTexSubImage1D) X(glTexSubImage2D) X(glTranslated) X(glTranslatef) \
    X(glVertex2d) X(glVertex2dv) X(glVertex2f) X(glVertex2fv) X(glVertex2i) X(glVertex2iv) X(glVertex2s) \
    X(glVertex2sv) X(glVertex3d) X(glVertex3dv) X(glVertex3f) X(glVertex3fv) X(glVertex3i) X(glVertex3iv) \
    X(glVertex3s) X(glVertex3sv) X(glVertex4d) X(glVertex4dv) X(glVertex4f) X(glVertex4fv) X(glVertex4i) \
    X(glVertex4iv) X(glVertex4s) X(glVertex4sv) X(glVertexPointer) X(glViewport)

// The names become strings as well as enum names, so they must be the exact exported ones, down to
// the A suffix. Inside these continued lines a // comment would swallow the rest of the list.
#define WGL_FUNCTIONS(X)                                                                                         \
    X(wglCopyContext) X(wglCreateContext) X(wglCreateLayerContext) X(wglDeleteContext) X(wglDescribeLayerPlane) \
    X(wglGetCurrentContext) X(wglGetCurrentDC) X(wglGetLayerPaletteEntries) X(wglGetProcAddress)              \
    X(wglMakeCurrent) X(wglRealizeLayerPalette) X(wglSetLayerPaletteEntries) X(wglShareLists)                 \
    X(wglSwapLayerBuffers) X(wglUseFontBitmapsA) X(wglUseFontOutlinesA)
// On Windows these belong to GDI and carry no wgl prefix. Their own list gives them a range of
// their own, slots 352 to 356.
#define PIXELFORMAT_FUNCTIONS(X) \
    X(ChoosePixelFormat) X(DescribePixelFormat) X(GetPixelFormat) X(SetPixelFormat) X(SwapBuffers)
// The utility functions come last and take slots 357 to 407. They have no qgl wrapper here; a call
// goes through GLEntry with the signature given by the caller.
#define GLU_FUNCTIONS(X) \
    X(gluBeginCurve) X(gluBeginPolygon) X(gluBeginSurface) X(gluBeginTrim) X(gluBuild1DMipmaps) \
    X(gluBuild2DMipmaps) X(gluCylinder) X(gluDeleteNurbsRenderer) X(gluDeleteQuadric) X(gluDeleteTess) \
    X(gluDisk) X(gluEndCurve) X(gluEndPolygon) X(gluEndSurface) X(gluEndTrim) X(gluErrorString) \
    X(gluGetNurbsProperty) X(gluGetString) X(gluGetTessProperty) X(gluLoadSamplingMatrices) X(gluLookAt) \
    X(gluNewNurbsRenderer) X(gluNewQuadric) X(gluNewTess) X(gluNextContour) X(gluNurbsCallback) X(gluNurbsCurve) \
    X(gluNurbsProperty) X(gluNurbsSurface) X(gluOrtho2D) X(gluPartialDisk) X(gluPerspective) X(gluPickMatrix) \
    X(gluProject) X(gluPwlCurve) X(gluQuadricCallback) X(gluQuadricDrawStyle) X(gluQuadricNormals) \
    X(gluQuadricOrientation) X(gluQuadricTexture) X(gluScaleImage) X(gluSphere) X(gluTessBeginContour) \
    X(gluTessBeginPolygon) X(gluTessCallback) X(gluTessEndContour) X(gluTessEndPolygon) X(gluTessNormal) \
    X(gluTessProperty) X(gluTessVertex) X(gluUnProject)

// Values count up from 0 without gaps: glAccum is 0, glBegin 4, and GLENTRY_COUNT comes out as
// 408, the length of both arrays. A name added in the middle moves every later slot, so code must
// use the enum names, not numbers.
enum GLENTRY {
// Pastes the prefix on and ends with a comma, so the lists join without separators and
// GLENTRY_COUNT can follow the last name.
#define GLENTRY_NAME(name) GLENTRY_##name,
    GL11_FUNCTIONS(GLENTRY_NAME) WGL_FUNCTIONS(GLENTRY_NAME) PIXELFORMAT_FUNCTIONS(GLENTRY_NAME)
        GLU_FUNCTIONS(GLENTRY_NAME)
#undef GLENTRY_NAME
    GLENTRY_COUNT
};

// Each range runs from its first slot up to the next range's first, and the last one ends at
// GLENTRY_COUNT. These constants name the head of each list, so a new name belongs after the head,
// or the constant must change with it.
constexpr int GLENTRY_FIRST_GL = GLENTRY_glAccum;
constexpr int GLENTRY_FIRST_WGL = GLENTRY_wglCopyContext;
constexpr int GLENTRY_FIRST_PIXELFORMAT = GLENTRY_ChoosePixelFormat;
constexpr int GLENTRY_FIRST_GLU = GLENTRY_gluBeginCurve;
static_assert(GLENTRY_FIRST_WGL == 336, "the OpenGL 1.1 set has 336 functions");
// The 21 covers two lists, 16 context functions and 5 pixel-format functions: 336 + 21 = 357 and
// 357 + 51 = 408. The checks compare counts, not order or spelling.
static_assert(GLENTRY_FIRST_GLU - GLENTRY_FIRST_WGL == 21 && GLENTRY_COUNT - GLENTRY_FIRST_GLU == 51);

// The table: one slot per name, null until a driver is loaded. Main thread only.
extern PROC g_aGLEntryPoints[GLENTRY_COUNT];
// The name of each slot.
extern const char* const g_aGLEntryNames[GLENTRY_COUNT];

// F is the full pointer type of the function and cannot be deduced, so the caller must name it.
// The slot is read anew at each call, so a table refilled by another load takes effect at once.
template <typename F> inline F GLEntry(GLENTRY nEntry)
{
    // The cast changes the type only. Calling through a type that differs from the real function
    // is undefined behaviour, and the compiler cannot warn of it.
    return reinterpret_cast<F>(g_aGLEntryPoints[nEntry]);
}

// The GL functions the engine calls, each through its slot.
#define QGL(ret, name, params, args) \
    inline ret q##name params { return GLEntry<ret(*) params>(GLENTRY_##name) args; }
// Becomes inline void qglBegin(GLenum mode), which returns GLEntry<void(*)(GLenum
// mode)>(GLENTRY_glBegin)(mode). Parameters and arguments stand in parentheses so that their
// commas do not split the macro's arguments, and returning a void call is legal in C++. A name
// absent from the lists fails to compile, since its enum value does not exist.
QGL(void, glBegin, (GLenum mode), (mode))
QGL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
QGL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
QGL(void, glClear, (GLbitfield mask), (mask))
QGL(void, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (r, g, b, a))
QGL(void, glClearDepth, (GLclampd depth), (depth))
QGL(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
QGL(void, glCullFace, (GLenum mode), (mode))
QGL(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
QGL(void, glDisable, (GLenum cap), (cap))
QGL(void, glEnable, (GLenum cap), (cap))
QGL(void, glEnd, (), ())
QGL(void, glFinish, (), ())
QGL(void, glFlush, (), ())
QGL(void, glFrontFace, (GLenum mode), (mode))
QGL(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
QGL(void, glGetBooleanv, (GLenum pname, GLboolean* params), (pname, params))
QGL(GLenum, glGetError, (), ())
QGL(void, glGetFloatv, (GLenum pname, GLfloat* params), (pname, params))
QGL(void, glGetIntegerv, (GLenum pname, GLint* params), (pname, params))
QGL(const GLubyte*, glGetString, (GLenum name), (name))
QGL(void, glGetTexEnviv, (GLenum target, GLenum pname, GLint* params), (target, pname, params))
QGL(GLboolean, glIsEnabled, (GLenum cap), (cap))
QGL(GLboolean, glIsTexture, (GLuint texture), (texture))
QGL(void, glLineWidth, (GLfloat width), (width))
QGL(void, glLoadIdentity, (), ())
QGL(void, glMatrixMode, (GLenum mode), (mode))
QGL(void, glOrtho, (GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f), (l, r, b, t, n, f))
QGL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
QGL(void, glPointSize, (GLfloat size), (size))
QGL(void, glPolygonStipple, (const GLubyte* mask), (mask))
QGL(void, glPopMatrix, (), ())
QGL(void, glPushMatrix, (), ())
QGL(void, glReadBuffer, (GLenum mode), (mode))
QGL(void, glReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, GLvoid* pixels),
    (x, y, w, h, format, type, pixels))
QGL(void, glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
QGL(void, glShadeModel, (GLenum mode), (mode))
QGL(void, glTexCoord2f, (GLfloat s, GLfloat t), (s, t))
QGL(void, glTexEnvf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))
QGL(void, glTexImage2D,
    (GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format, GLenum type,
     const GLvoid* pixels),
    (target, level, internal, w, h, border, format, type, pixels))
QGL(void, glTexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))
QGL(void, glTexSubImage2D,
    (GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type,
     const GLvoid* pixels),
    (target, level, x, y, w, h, format, type, pixels))
QGL(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
QGL(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
QGL(void, glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
#undef QGL

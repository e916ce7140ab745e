/* TessaroDeviceImage: how a kernel sees a host image on the device, in C that compiles as C++
 * for the plug-in and as OpenCL C for its kernels (the plug-in embeds this text in every
 * program). A kernel takes it by value. Only int fields, so that both sides lay it out alike.
 * Bounds are the image's OFX bounds; rows run bottom-up from y1, `rowBytes` apart. */
#ifndef TESSARO_DEVICE_IMAGE_H
#define TESSARO_DEVICE_IMAGE_H

#define TESSARO_DEPTH_NONE (-1) /* a format the transfers do not convert */
#define TESSARO_DEPTH_BYTE 0
#define TESSARO_DEPTH_SHORT 1
#define TESSARO_DEPTH_FLOAT 2

typedef struct TessaroDeviceImage {
  int x1;
  int y1;
  int x2;
  int y2;
  int rowBytes;
  int channels; /* 3 (RGB) or 4 (RGBA) */
  int depth;    /* TESSARO_DEPTH_* */
} TessaroDeviceImage;

#endif

/* ofxGPURender.h: the GPU render extension of the image effect API (OpenFX 1.5): the status
 * codes of a failed GPU render, and the properties by which an effect says which GPU APIs it
 * renders with and a host hands it a render on one of them (OpenCL, CUDA, Metal, OpenGL).
 *
 * How an OpenCL render goes, as this project reads the extension:
 * - Describe: the effect sets OfxImageEffectPropOpenCLRenderSupported to "true" when it renders
 *   on OpenCL buffers, and OfxImageEffectPropOpenCLSupported to "true" when it renders on
 *   OpenCL images; both are string x1, "false" by default ("needed" is also listed). One comment
 *   of the standard's header swaps the labels of the two; this file follows the property
 *   definitions and the programming reference: RenderSupported is buffers, Supported is images.
 *   On the host descriptor the same properties say what the host offers.
 * - Render, begin and end sequence render: the host sets OfxImageEffectPropOpenCLEnabled
 *   (int x1) and OfxImageEffectPropOpenCLCommandQueue (pointer x1, a cl_command_queue). Another
 *   comment of the standard's header inverts the meaning of the flag; this file follows the
 *   programming reference and the property definition: any value other than 0 means this
 *   render uses OpenCL, 0 (or the property's absence) means it runs on the CPU.
 * - Images of an OpenCL render: for buffers, OfxImagePropData holds the cl_mem of a buffer and
 *   OfxImagePropRowBytes its row pitch (never negative); for images, the cl_mem is in
 *   OfxImageEffectPropOpenCLImage, and row bytes are not used. An effect that takes both tells
 *   them apart by whether OfxImageEffectPropOpenCLImage is set.
 * - The effect enqueues its work on the host's queue (in order) and returns without waiting for
 *   it; the host synchronises. An allocation failure on the device returns
 *   kOfxStatGPUOutOfMemory, any other failure kOfxStatGPURenderFailed.
 *
 * Every macro here that the standard's headers also define has their exact tokens and spacing,
 * so that a plug-in including both sets sees no redefinition. */
#ifndef _ofxGPURender_h_
#define _ofxGPURender_h_

/* Status codes of a GPU render, and their older OpenGL spellings (same values). */
/* clang-format off */
#define kOfxStatGPUOutOfMemory ((int) 1001)
#define kOfxStatGLOutOfMemory ((int) 1001)
#define kOfxStatGPURenderFailed ((int) 1002)
#define kOfxStatGLRenderFailed ((int) 1002)
/* clang-format on */

/* OpenCL. */
#define kOfxImageEffectPropOpenCLRenderSupported "OfxImageEffectPropOpenCLRenderSupported"
#define kOfxImageEffectPropOpenCLSupported "OfxImageEffectPropOpenCLSupported"
#define kOfxImageEffectPropOpenCLEnabled "OfxImageEffectPropOpenCLEnabled"
#define kOfxImageEffectPropOpenCLCommandQueue "OfxImageEffectPropOpenCLCommandQueue"
#define kOfxImageEffectPropOpenCLImage "OfxImageEffectPropOpenCLImage"

/* CUDA: the flag of the render and its stream (a cudaStream_t), and the effect's support for
 * CUDA and for rendering on the host's stream rather than the default one. */
#define kOfxImageEffectPropCudaRenderSupported "OfxImageEffectPropCudaRenderSupported"
#define kOfxImageEffectPropCudaEnabled "OfxImageEffectPropCudaEnabled"
#define kOfxImageEffectPropCudaStreamSupported "OfxImageEffectPropCudaStreamSupported"
#define kOfxImageEffectPropCudaStream "OfxImageEffectPropCudaStream"

/* Metal: the flag of the render and its command queue (an id<MTLCommandQueue>). */
#define kOfxImageEffectPropMetalRenderSupported "OfxImageEffectPropMetalRenderSupported"
#define kOfxImageEffectPropMetalEnabled "OfxImageEffectPropMetalEnabled"
#define kOfxImageEffectPropMetalCommandQueue "OfxImageEffectPropMetalCommandQueue"

/* OpenGL textures: the effect's support, the flag of the render and the depths it takes. */
#define kOfxImageEffectPropOpenGLRenderSupported "OfxImageEffectPropOpenGLRenderSupported"
#define kOfxImageEffectPropOpenGLEnabled "OfxImageEffectPropOpenGLEnabled"
#define kOfxOpenGLPropPixelDepth "OfxOpenGLPropPixelDepth"

#endif

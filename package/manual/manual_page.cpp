// The text of the manual around the generated tables and pictures.
#include "manual_page.h"

#include <cstdio>

#include "html_text.h"
#include "tessaro_version.h"

namespace Tessaro::Manual {

namespace {

// Leaves the body and the page div open; manualPage closes them after the last section. The styles
// are inline, so the page needs no stylesheet beside it. The class names swatch, chip, gallery,
// figure, title and caption are the ones the functions below write into their markup, so rename
// them in both places. In this and the other raw literals a closing parenthesis directly followed
// by a double quote would end the text.
constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tessaro User Manual</title>
<style>
body { font-family: "Segoe UI", "DejaVu Sans", Arial, sans-serif; margin: 0; background: #16181c; color: #e4e6ea; line-height: 1.5; }
.page { max-width: 1000px; margin: 0 auto; padding: 24px 32px 64px; }
h1 { font-size: 2em; margin: 0.2em 0; color: #ffffff; }
h2 { border-bottom: 2px solid #3ad1b4; padding-bottom: 4px; margin-top: 2em; color: #ffffff; }
h3 { color: #3ad1b4; margin-top: 1.6em; }
a { color: #7fd8ff; }
code, .path { font-family: Consolas, "DejaVu Sans Mono", monospace; background: #262a31; padding: 1px 5px; border-radius: 3px; }
.lead { font-size: 1.15em; color: #c8ccd2; }
.note { background: #222a30; border-left: 4px solid #f0c040; padding: 8px 14px; margin: 1em 0; }
table { border-collapse: collapse; width: 100%; margin: 0.8em 0; font-size: 0.93em; }
th, td { border: 1px solid #3a3f48; padding: 5px 8px; vertical-align: top; text-align: left; }
th { background: #262a31; }
tr.group td { background: #1f2a2a; }
.swatch { width: 64px; }
.chip { display: inline-block; width: 2em; height: 1em; border: 1px solid #888; vertical-align: middle; }
.gallery { margin: 0.5em 0; }
.figure { display: inline-block; vertical-align: top; width: 47%; margin: 0 2% 20px 0; }
.figure img { width: 100%; height: auto; border: 1px solid #3a3f48; }
.figure .title { font-weight: bold; margin-top: 4px; }
.figure .caption { font-size: 0.9em; color: #b8bcc4; }
.contents li { margin: 2px 0; }
</style>
</head>
<body>
<div class="page">
)";

// Each link in the contents needs an element with the same id further down. Most ids stand in the
// constants below, but inside, scope-controls and bars-controls are written by manualPage itself.
// The list follows the order in which manualPage appends the sections, so moving a section means
// moving its entry here.
constexpr const char* kIntro = R"(<h1>Tessaro User Manual</h1>
<p class="lead">Two free colour-finishing effects for DaVinci Resolve on Windows: <b>VeyraScope</b> shows exposure and colour problems right on the picture, and <b>VeyraBars</b> frames your shots in cinema and social aspect ratios.</p>
<ul class="contents">
<li><a href="#inside">What is inside</a></li>
<li><a href="#install">Installing</a></li>
<li><a href="#find">Finding the effects</a></li>
<li><a href="#missing">When the effects do not appear</a></li>
<li><a href="#gpu">GPU rendering</a></li>
<li><a href="#scope">VeyraScope</a>: <a href="#modes">monitoring modes</a>, <a href="#legends">colour legends</a>, <a href="#scope-controls">controls</a></li>
<li><a href="#bars">VeyraBars</a>: <a href="#framing">framing</a>, <a href="#bars-controls">controls</a></li>
<li><a href="#linux">Linux</a></li>
<li><a href="#uninstall">Uninstalling</a></li>
</ul>
)";

// The raw literal lets Windows paths keep single backslashes, and the percent signs stay as they
// are because the text is appended to the page and never used as a printf format. The two plug-in
// folders named here return in kMissing and kUninstall, so a changed install location has to be
// edited in all three.
constexpr const char* kInstall = R"(<h2 id="install">Installing</h2>
<ol>
<li>Close DaVinci Resolve. The installer checks for it and waits: while it is running you are asked to close it and click <b>Retry</b>. Files that the host has loaded are locked and could not be replaced.</li>
<li>Run <span class="path">TessaroSetup.exe</span>. The welcome box lists what will be installed; click <b>OK</b>. Nothing needs to be copied by hand.</li>
<li>The plug-ins go into the standard OpenFX folder of the computer, where OpenFX hosts on Windows look for them. If your Windows account may not write there by itself, Windows asks once whether to allow the installer to make changes (or asks for an administrator's password): answer <b>Yes</b>.</li>
<li>The installer reports what it installed and where, and offers to open this manual.</li>
</ol>
<p>Where the files go:</p>
<table>
<tr><th>What</th><th>Folder</th></tr>
<tr><td>The two plug-ins, each as one bundle folder: <span class="path">VeyraScope.ofx.bundle</span> and <span class="path">VeyraBars.ofx.bundle</span></td><td><span class="path">%CommonProgramFiles%\OFX\Plugins</span>, the standard OpenFX plug-in folder for all users of the computer (usually <span class="path">C:\Program Files\Common Files\OFX\Plugins</span>).<br>If you answered <b>No</b> at the Windows prompt, or your account may not install for all users: <span class="path">%LOCALAPPDATA%\Programs\Common\OFX\Plugins</span>, for your Windows user only (usually <span class="path">C:\Users\<i>you</i>\AppData\Local\Programs\Common\OFX\Plugins</span>). The installer's report then says so: DaVinci Resolve does not look in that folder by itself (see <a href="#missing">When the effects do not appear</a>).</td></tr>
<tr><td>This manual, <span class="path">TESSARO_READERS_MANUAL.html</span></td><td><span class="path">Documents\Tessaro</span>, for your Windows user</td></tr>
</table>
<p>Before it writes anything, the installer checks every file it carries against the checksum it was built with. If it says <b>Invalid or corrupted Tessaro installer payload.</b>, the download was damaged on the way: nothing was installed; download <span class="path">TessaroSetup.exe</span> again.</p>
<p>Running the installer again replaces both bundles completely, so it also repairs a damaged install. Whichever of the two plug-in folders it installs into, it removes an older copy of the two bundles from the other one where it may, so that a host never finds two versions of an effect. It writes no registry values, settings or logs.</p>
)";

// The constants go into the page without escapeHtml, so special characters are written as entities
// by hand: the arrows in the menu path end in &gt; for that reason. A bare ampersand or angle
// bracket typed into this text would reach the browser as markup.
constexpr const char* kFind = R"(<h2 id="find">Finding the effects</h2>
<p>Start DaVinci Resolve and open a project. The effects are in the effects library of the Color page:</p>
<p class="note"><b>Color Page -&gt; Effects -&gt; OpenFX -&gt; Tessaro</b>, then <b>VeyraScope</b> or <b>VeyraBars</b>.</p>
<p>Drag an effect onto a node (or add a node and drop it there). Its controls appear in the effect's settings panel. Both effects work on 8-bit, 16-bit and floating-point pictures, with or without alpha, and leave alpha unchanged.</p>
<p>VeyraScope is a monitoring aid: put it on the last node while you judge exposure, and switch it off (or disable the node) before you render your deliverables. VeyraBars can stay on for delivery when you want the bars in the output.</p>
)";

// Defined ahead of kMissing but shown after it: the order of these constants has no effect, only
// the order of the appends in manualPage does.
constexpr const char* kGpu = R"(<h2 id="gpu">GPU rendering</h2>
<p>DaVinci Resolve keeps frames in the graphics card's memory and renders effects there when they can. VeyraScope and VeyraBars render on the graphics card through OpenCL: set <b>Preferences -&gt; System -&gt; Memory and GPU -&gt; GPU processing mode</b> to <b>OpenCL</b> (the host uses one of OpenCL, CUDA and Metal at a time). The frame then never leaves the graphics card, which spares two copies of every frame across the bus during playback, and the effects paint exactly the picture they paint on the processor.</p>
<p>In <b>CUDA</b> or <b>Metal</b> mode the host hands the effects the frame in the computer's memory instead, and they render on the processor, as they always have: the same picture, with the copies to and from the graphics card that the host makes.</p>
)";

// The install and uninstall sections and the contents all link to the id missing. The search order
// given here, OFX_PLUGIN_PATH first and the standard folder second, is told again for Linux in
// kLinux, where the folders are separated by colons instead of semicolons. The quoted installer
// wording and the bundle paths are typed text, so they have to be kept in step with kInstall by
// hand.
constexpr const char* kMissing = R"(<h2 id="missing">When the effects do not appear</h2>
<ul>
<li><b>Restart the host.</b> DaVinci Resolve scans its plug-in folders when it starts. If it was open while you installed, quit it completely and start it again.</li>
<li><b>Install with the host closed.</b> If the installer reported that some files could not be written, they were in use: close DaVinci Resolve and run the installer again.</li>
<li><b>Check the host's video plug-in preferences.</b> In the host's preferences, look at the list of video (OpenFX) plug-ins: VeyraScope and VeyraBars must be listed and enabled. A plug-in that failed to load once may be switched off there.</li>
<li><b>Check that the files are there.</b> Open <span class="path">%CommonProgramFiles%\OFX\Plugins</span> in Explorer (paste it into the address bar); if the installer said the effects were installed for your Windows user only, open <span class="path">%LOCALAPPDATA%\Programs\Common\OFX\Plugins</span> instead. You should find <span class="path">VeyraScope.ofx.bundle\Contents\Win64\VeyraScope.ofx</span> and <span class="path">VeyraBars.ofx.bundle\Contents\Win64\VeyraBars.ofx</span>. If the folders are missing, run the installer again.</li>
<li><b>Ask what a host finds: <code>ofxhost scan</code>.</b> The project's command-line OpenFX host (<span class="path">ofxhost.exe</span>, one self-contained file that comes with the plug-ins' build; a support person can give it to you) lists what a standard OpenFX host on this computer finds, in the order a host searches: the folders of <span class="path">OFX_PLUGIN_PATH</span>, then <span class="path">%CommonProgramFiles%\OFX\Plugins</span>. Run <code>ofxhost.exe scan</code> in a Command Prompt. For every plug-in file it finds it names the file and each effect in it with its identifier (<span class="path">com.tessaro.veyrascope</span>, <span class="path">com.tessaro.veyrabars</span>) and version, or says why the file does not load, and it flags an effect found twice, naming the copy a host would take. If it lists neither effect, the host cannot find them either.</li>
<li><b>Look in the right place.</b> The effects are listed under OpenFX in the group <b>Tessaro</b>, not under the host's own effects.</li>
</ul>
<p>If the installer put the effects in the folder for your Windows user only (you answered <b>No</b> at the Windows prompt, or your account may not install for all users), DaVinci Resolve does not look there by itself. Two standard OpenFX remedies make it find them; use one of them, not both, so that the host does not find each effect twice.</p>
<ul>
<li><b>Install for all users.</b> Run the installer again and answer <b>Yes</b> when Windows asks whether to allow it to make changes (an administrator may have to type their password). The effects then go into <span class="path">%CommonProgramFiles%\OFX\Plugins</span>, and the copy in your user's folder is removed.</li>
<li><b>Tell the host where to look: <span class="path">OFX_PLUGIN_PATH</span>.</b> OpenFX hosts also search the folders named in the environment variable <span class="path">OFX_PLUGIN_PATH</span> (several folders are separated by semicolons). To set it for your Windows user, open the Start menu, type <b>environment</b>, choose <b>Edit environment variables for your account</b>, and under <b>User variables</b> click <b>New...</b>: variable name <span class="path">OFX_PLUGIN_PATH</span>, variable value the full path of the plug-in folder (open <span class="path">%LOCALAPPDATA%\Programs\Common\OFX\Plugins</span> in Explorer as above, click the address bar and copy the path it shows, usually <span class="path">C:\Users\<i>you</i>\AppData\Local\Programs\Common\OFX\Plugins</span>). If the variable already exists, click <b>Edit...</b> instead and add the folder to the end of its value after a semicolon; do not replace what is there, other plug-ins may need it. Click <b>OK</b> in both windows. Programs read their environment when they start, so quit the host completely and start it again; if the effects are still missing, sign out of Windows and back in. No administrator rights are needed.</li>
</ul>
<p>The installer itself never sets <span class="path">OFX_PLUGIN_PATH</span> and changes no settings; it writes into <span class="path">C:\Program Files</span> only where your account may, or with the permission you give at the Windows prompt.</p>
)";

// Opens the scope chapter; the id modes is also the target of a link in scopeNotes. Some figures
// stand in both places, such as the 14 IRE around the skin target and the tick spacing of the
// scale bar, and need the same edit twice. Signal stops are centred on whole stops: the middle
// grey band covers -0.5 to +0.5, the +6 band ends at +6.5, and from there the pink band takes
// over.
constexpr const char* kScopeIntro = R"(<h2 id="scope">VeyraScope</h2>
<p>VeyraScope paints a monitoring view over the picture, so you can judge exposure and colour where it matters, without looking away at a separate scope. Choose the view with <b>1. Monitoring Mode</b>. An optional scale bar, the overlay opacity and a split wipe against the untouched picture help you compare; the thresholds the views measure against can be calibrated.</p>
<h3 id="modes">Monitoring modes</h3>
<dl>
<dt><b>01. Cinema False Color (10-Zone IRE)</b></dt>
<dd>Every pixel takes the colour of the brightness band it falls in (see the <a href="#legends">legend</a>). Purple marks crushed blacks, blues the shadows, green middle grey, pink typical skin, yellow and orange the highlights and red what is clipped. Use it to place key, fill and highlights at a glance.</dd>
<dt><b>02. Stop Exposure Zones (-5 to +2.5 Stops)</b></dt>
<dd>Colours the picture by stops above or below middle grey: green is correctly exposed, blues are under, yellows, orange and red over. On video (the default <b>5. Input Signal</b>) the picture is taken as gamma 2.2 and compared with 18 % grey; on a log or HDR signal the stops are those of the light the signal carries (see <a href="#log-hdr">Log and HDR timelines</a>). Handy for matching exposure between shots in camera terms.</dd>
<dt><b>03. Skin-Tone I-Line Exposure Check</b></dt>
<dd>The picture turns dim grey; only pixels whose colour lies near the skin-tone line stay in colour, tinted by exposure: natural when the skin sits within 14 IRE of <b>Ideal Skin Exposure Target</b>, cyan-blue when it is darker, red when it is brighter. Neutral greys are never tinted.</dd>
<dt><b>04. Highlight &amp; Shadow Clipping Zebras</b></dt>
<dd>Diagonal stripes, six pixels wide, that crawl slowly with playback: red and white over clipped highlights (at or above <b>Highlight Clip / Zebra IRE</b>), blue and black over crushed shadows (at or below <b>Shadow Crush / Zebra IRE</b>). Everything in between stays as it is.</dd>
<dt><b>05. Broadcast Saturation Gamut Guard</b></dt>
<dd>The picture turns dim grey and colours more saturated than <b>Gamut Saturation Ceiling</b> are flagged in magenta, the stronger the excess the fuller the magenta. Weak colours (a difference between the strongest and weakest channel of 0.18 or less) are never flagged.</dd>
<dt><b>06. Live On-Screen Luma Histogram HUD</b></dt>
<dd>A histogram of the picture's brightness in the bottom-right corner, over the untouched picture: dark tones on the left, bright on the right, with faint lines at 25, 50 and 75 %. Bars in the clip ranges are red (highlights) and blue (shadows), bars in the skin band (54 to 68 IRE) are warm. Lamps in the upper corners of the box light up when more than half a percent of the picture is clipped (upper right) or crushed (upper left).</dd>
<dt><b>07. Signal Stops (-6 to +6, Log &amp; HDR)</b></dt>
<dd>One colour for every stop from 6 stops under to 6 stops over middle grey, cold to warm, with middle grey in green, everything below 6.5 stops under in violet and everything from 6.5 stops over in pink (see the <a href="#legends">legend</a>). Made for log and HDR timelines, whose pictures carry many stops above grey: set <b>5. Input Signal</b> to the timeline's signal. On PQ and HLG the band that holds HDR reference white (203 cd/m&sup2;) shows in white.</dd>
</dl>
<p>The <b>scale bar</b> (<b>2. On-Screen IRE / Stop Scale Bar</b>) is coloured exactly as the current view colours what it stands for, so it doubles as a legend on the monitor. In the false colour and stop zone views it runs from 0 IRE of the signal on the left to 100 IRE on the right with a tick every 10 IRE; in the signal stops view from 6.5 stops under to 6.5 stops over middle grey, with a tick at every stop and one over the bar's full height at middle grey, and on PQ and HLG a mark rising from the bottom at HDR reference white. It does not appear in the other views. Neither the bar nor the histogram draws any text.</p>
)";

// The promise that colours and edges come from the plug-in's tables holds because the rows reach
// legendTable through ManualInputs. A colour or an edge typed into the page by hand would break
// it.
constexpr const char* kLegendIntro = R"(<h3 id="legends">Colour legends</h3>
<p>The colours and band edges below are taken from the plug-in's own tables when this manual is built. The swatches show the colours as an 8-bit picture shows them.</p>
)";

// The id log-hdr is linked from scopeNotes and from kScopeIntro. The 2.96 stops follow from the
// two light levels in the text: 203 divided by 26 is about 7.81, and its base-2 logarithm is about
// 2.965. That places reference white in the band from +2.5 to +3.5, the one manualPage describes
// as shown in white, so a change to either level means checking that sentence too.
constexpr const char* kLogAndHdr = R"(<h3 id="log-hdr">Log and HDR timelines</h3>
<p>In a colour-managed project (a DaVinci Wide Gamut / DaVinci Intermediate timeline, ACEScct), with camera log left unmanaged, or on an HDR deliverable, the node tree hands the effect the timeline's encoded signal, not the picture you see on the monitor. Read as video, a log signal squeezes several stops of the scene into one band. Set <b>5. Input Signal</b> to the signal of the timeline, and the two stop views measure the light the signal really carries, in stops from its own middle grey, without a colour space transform node before the scope.</p>
<ul>
<li><b>Camera logs and ACEScct</b>: each channel is decoded to scene-linear light with its maker's published curve, and the luminance is weighed by the primaries of the signal's own gamut. Middle grey is 18 % scene light.</li>
<li><b>HDR PQ</b>: the code values are decoded to display light in cd/m&sup2; (SMPTE ST 2084) and weighed by the BT.2020 primaries. Middle grey is 26 cd/m&sup2;, where ITU-R BT.2408 places an 18 % grey card; HDR reference white, 203 cd/m&sup2;, is 2.96 stops above it.</li>
<li><b>HDR HLG</b>: the code values are decoded to scene light and shown as on a 1000 cd/m&sup2; display (system gamma 1.2, ITU-R BT.2100); middle grey and reference white as for PQ.</li>
<li><b>Video</b>: the picture's luma is taken as gamma 2.2 and compared with 18 % grey, as the stop zones always have.</li>
</ul>
<p>Light that is zero, negative or not a number (below black, or a broken pixel) takes the darkest band.</p>
)";

// Kept apart from kLogAndHdr because manualPage puts the generated signal table between the two.
// The opening words, "The other views", refer to the views other than the two stop views that
// kLogAndHdr deals with, so this text has to stay behind it.
constexpr const char* kLogAndHdrViews =
    R"(<p>The other views read the code values as the timeline delivers them, as they always have. False colour then describes code values rather than display exposure, and on a log signal the zebras flag code values near the top of the log curve, which is close to the sensor's clip: a useful clip warning, but not the highlights of the graded picture. The skin check and the histogram likewise see the log picture. For S-Log3 the luminance uses the S-Gamut3.Cine primaries; footage in S-Gamut3 shares the curve, and only its most saturated colours weigh slightly differently.</p>
)";

// The number of presets, the ratios and the guide percentages are typed here and not read from the
// plug-in's description. The rule for the window, worked for a 1920 by 1080 frame: 2.39:1 is wider
// than the frame, so the window is 1920 wide and about 803 high, with bars of about 138 pixels
// above and below; 9:16 is narrower, so it is 1080 high and 607.5 wide, with bars left and right.
constexpr const char* kBarsIntro = R"(<h2 id="bars">VeyraBars</h2>
<p>VeyraBars draws a centred picture window of a chosen aspect ratio, with bars outside it. The window always stays centred; to move the picture inside it, use the reframe controls. The window is as wide as the frame for ratios wider than the frame (bars above and below) and as tall as the frame for narrower ratios (bars left and right).</p>
<h3 id="framing">Framing</h3>
<ul>
<li><b>Presets</b>: twelve cinema and social ratios from 2.76:1 down to 9:16, plus <b>Custom</b>, whose ratio can be keyframed for animated ratio changes.</li>
<li><b>Translucent bars</b>: below full <b>Bar Opacity</b> the bars only darken (or tint) the outside, a framing preview that keeps everything visible.</li>
<li><b>Reframe</b>: shifts the picture behind the window by up to half the frame each way.</li>
<li><b>Gate look</b>: rounded film-gate corners, a softer edge, a thin gold border and any bar colour.</li>
<li><b>Guides</b>: rule of thirds, the golden-ratio (phi) grid, a centre crosshair, the two window diagonals, the edges of a full-height 9:16 area inside a 16:9 frame (for social cut-downs) and the broadcast action-safe (90 %, white) and title-safe (80 %, amber) outlines. Guides are drawn inside the window only.</li>
</ul>
)";

// @DEB@ and @TARBALL@ stand for the names of this version's Linux package files.
constexpr const char* kLinux = R"(<h2 id="linux">Linux</h2>
<p>The plug-ins are also built for Linux x86-64 OpenFX hosts, as a Debian package and as an RPM. On Debian and Ubuntu, install the Debian package with:</p>
<p class="note"><code>sudo apt install ./build/linux/delivery/@DEB@</code></p>
<p>That is the command in the project's folder after a build; with the package file anywhere else, give apt its path, for example <code>sudo apt install ./@DEB@</code> in the folder that holds it. The package puts the two bundle folders into <span class="path">/usr/OFX/Plugins</span>, where Linux OpenFX hosts look for plug-ins, and this manual into <span class="path">/usr/share/doc/tessaro-ofx</span>. Restart the host afterwards. <code>sudo apt remove tessaro-ofx</code> removes them again.</p>
<p>On RHEL, Rocky Linux and the other distributions that install RPM packages with dnf, install the RPM with:</p>
<p class="note"><code>sudo dnf install ./build/linux/delivery/@RPM@</code></p>
<p>dnf checks that the system has the libraries the plug-ins need. The RPM puts the same two bundle folders into <span class="path">/usr/OFX/Plugins</span>, this manual into <span class="path">/usr/share/doc/tessaro-ofx</span> and the licence text into <span class="path">/usr/share/licenses/tessaro-ofx</span>. Restart the host afterwards. <code>sudo dnf remove tessaro-ofx</code> removes them again.</p>
<p><code>ofxhost scan</code> lists what a Linux OpenFX host finds, in the folders of <span class="path">OFX_PLUGIN_PATH</span> (separated by colons) and then in <span class="path">/usr/OFX/Plugins</span>.</p>
<p>The Linux plug-ins are built for the reference platform of the film industry's Linux hosts: <b>glibc 2.28 with the C++ runtime of GCC 8</b>, the base of RHEL and Rocky Linux 8. They load there and on any newer Linux; the parts of the C++ runtime they use are linked into them, so they never clash with the host's own.</p>
<p>On other distributions, unpack <span class="path">@TARBALL@</span>, which holds the two bundle folders, into the OpenFX folder: <code>sudo mkdir -p /usr/OFX/Plugins &amp;&amp; sudo tar -xzf @TARBALL@ -C /usr/OFX/Plugins</code>.</p>
)";

// Names the same folders as kInstall and the same variable as kMissing, so that everything those
// sections have the user create is listed for removal here. It is the last section; the closing
// tags of the page follow it directly.
constexpr const char* kUninstall = R"(<h2 id="uninstall">Uninstalling</h2>
<p>Nothing is registered with Windows, so uninstalling means deleting what the installer wrote:</p>
<ol>
<li>Close DaVinci Resolve.</li>
<li>In <span class="path">%CommonProgramFiles%\OFX\Plugins</span> (usually <span class="path">C:\Program Files\Common Files\OFX\Plugins</span>), delete the two bundle folders <span class="path">VeyraScope.ofx.bundle</span> and <span class="path">VeyraBars.ofx.bundle</span>; Windows asks for permission to delete there. If the installer put them in the folder for your Windows user only, delete them from <span class="path">%LOCALAPPDATA%\Programs\Common\OFX\Plugins</span> instead. Leave any other folders alone: they belong to other plug-ins.</li>
<li>Delete the folder <span class="path">Documents\Tessaro</span> (this manual).</li>
<li>If you set <span class="path">OFX_PLUGIN_PATH</span> for them (see <a href="#missing">When the effects do not appear</a>), remove the folder from the variable's value.</li>
</ol>
<p><code>ofxhost scan</code> then lists neither effect. Projects that used the effects keep their settings; the effects show as missing until you install them again.</p>
)";

// Works on its own copy of the text, so the constants passed in stay unchanged. When the mark does
// not occur, the text comes back as it was, without an error: a mark misspelt in kLinux would
// appear in the manual as typed. The mark must not be empty, because an empty string matches at
// every position and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, not at its start. Otherwise replacing a with aa
  // would find its own output again and never finish.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Fills the three marks of kLinux from the version string. The file names differ in form: the
// Debian name joins its parts with underscores, the RPM name uses hyphens and carries the release
// number 1, and the archive name ends in the platform. They have to match what the packaging
// produces, or the commands in the manual name files that do not exist.
std::string linuxSection() {
  const std::string version = Tessaro::kVersionString;
  // @DEB@ and @TARBALL@ each occur twice in the text, so a single replacement would not be enough.
  // The nesting order makes no difference as long as no inserted name contains another mark.
  return replaceAll(replaceAll(replaceAll(kLinux, "@DEB@", "tessaro-ofx_" + version + "_amd64.deb"), "@RPM@",
                               "tessaro-ofx-" + version + "-1.x86_64.rpm"),
                    "@TARBALL@", "tessaro-ofx-" + version + "-linux-x86-64.tar.gz");
}

// Writes one table row per legend row, in the order given; no rows leave just the heading. The
// kind goes into the data-legend attribute unescaped, so it has to be a plain word like those
// manualPage passes. The data attributes repeat each row's colour and edges as bare numbers, which
// lets a program read the legend back without taking the visible wording apart.
std::string legendTable(const std::vector<LegendRow>& rows, const char* kind) {
  std::string html = "<table class=\"legend\" data-legend=\"" + std::string(kind) +
                     "\">\n<tr><th>Colour</th><th>Band</th><th>Meaning</th><th>RGB (0 to 1)</th></tr>\n";
  for (const LegendRow& row : rows) {
    char rgb[64];
    // The same string serves the data-rgb attribute and the last column, so the two cannot
    // disagree. It is rounded to two decimals: a channel of 0.333 appears as 0.33. The background
    // colour is made from the unrounded values.
    std::snprintf(rgb, sizeof rgb, "%.2f %.2f %.2f", row.colour.r, row.colour.g, row.colour.b);
    char edges[64];
    // Nine significant digits are enough to get a float back exactly, where the two decimals used
    // for colours would not be. The price is that rounding in the float shows: an edge of 0.03f is
    // written as 0.0299999993. The visible Band column uses the row's own range text instead.
    std::snprintf(edges, sizeof edges, "%.9g %.9g", row.from, row.to);
    // The range and name are text and go through escapeHtml, since a character such as < would
    // otherwise start a tag. The formatted numbers and the colour code go in as they are.
    html +=
        "<tr data-rgb=\"" + std::string(rgb) + "\" data-edges=\"" + edges +
        "\"><td class=\"swatch\" style=\"background:" + hexColour(row.colour.r, row.colour.g, row.colour.b) +
        "\"></td><td>" + escapeHtml(row.range) + "</td><td>" + escapeHtml(row.name) + "</td><td>" + rgb +
        "</td></tr>\n";
  }
  return html + "</table>\n";
}

// A small colour patch for use inside a sentence, unlike the swatch cells of legendTable. The span
// has no content, so its size comes entirely from the chip class in kHead; without that rule
// nothing would be seen.
std::string swatch(const Scope::Rgb& colour) {
  return "<span class=\"chip\" style=\"background:" + hexColour(colour.r, colour.g, colour.b) + "\"></span>";
}

// The first heading repeats the label of the scope's control, as the surrounding prose does, so a
// renamed or renumbered control has to be changed here as well. All three cells are treated as
// plain text and escaped; markup in a row would show up literally.
std::string signalTable(const std::vector<SignalRow>& rows) {
  std::string html =
      "<table class=\"signals\">\n<tr><th>5. Input Signal</th><th>Middle grey</th><th>Code value "
      "1.0</th></tr>\n";
  for (const SignalRow& row : rows) {
    html += "<tr><td>" + escapeHtml(row.option) + "</td><td>" + escapeHtml(row.middleGrey) + "</td><td>" +
            escapeHtml(row.top) + "</td></tr>\n";
  }
  return html + "</table>\n";
}

// Picks the pictures of one plug-in and keeps the order of views.txt. The name must match exactly,
// capitals included: a picture listed under anything but VeyraScope or VeyraBars ends up in
// neither gallery, although readViews has loaded it. Without a match the result is an empty
// gallery div.
std::string gallery(const std::vector<View>& views, const std::string& plugin) {
  std::string html = "<div class=\"gallery\">\n";
  for (const View& view : views) {
    if (view.plugin != plugin) continue;
    // The picture is embedded as a data URI, so the manual stays a single file that can be moved
    // without an image folder. The id is built from the file name, which makes a figure linkable,
    // for example as view-a.png, and means that a file listed twice for the page would give two
    // figures the same id.
    html += "<div class=\"figure\" id=\"view-" + escapeHtml(view.file) + "\"><img src=\"" +
            dataUri("image/png", view.png) + "\" alt=\"" + escapeHtml(plugin + ": " + view.title) +
            "\"><div class=\"title\">" + escapeHtml(view.title) + "</div><div class=\"caption\">" +
            escapeHtml(view.caption) + "</div></div>\n";
  }
  return html + "</div>\n";
}

}  // namespace

// Puts the page together in memory and reads no files; whatever varies has to be in inputs before
// the call. The order of the appends is the order of the page, and it carries meaning: headings
// open the part that the following tables belong to, and several sentences refer to what stands
// directly after them.
std::string manualPage(const ManualInputs& inputs) {
  std::string html = kHead;
  html += kIntro;
  html += "<h2 id=\"inside\">What is inside</h2>\n<table>\n<tr><th>Effect</th><th>What it is for</th></tr>\n";
  // The descriptions are plain text from the plug-ins and are escaped. The parameter tables
  // further down are finished HTML and are appended unchanged; escaping those would print their
  // tags on the page.
  html += "<tr><td><b>VeyraScope</b></td><td>" + escapeHtml(inputs.scopeDescription) + "</td></tr>\n";
  html += "<tr><td><b>VeyraBars</b></td><td>" + escapeHtml(inputs.barsDescription) + "</td></tr>\n</table>\n";
  html += kInstall;
  html += kFind;
  html += kMissing;
  html += kGpu;
  html += kScopeIntro;
  // The pictures come after the list of modes and before the legends heading in kLegendIntro, so
  // they still belong to the modes part of the chapter.
  html += "<p>Each view, rendered by VeyraScope from a real photograph:</p>\n" +
          gallery(inputs.views, "VeyraScope");
  html += kLegendIntro;
  // The 3 and 95 IRE stand for the thresholds that main passes to falseColourLegend. They are
  // typed here, so changing the constants there alters the table but not this sentence. Orange
  // starting 5 IRE below the clip means 90 IRE at the default.
  html +=
      "<p><b>False colour</b> at the default thresholds (shadow crush 3 IRE, highlight clip 95 IRE). The "
      "first band follows <b>Shadow Crush / Zebra IRE</b>; the last two follow <b>Highlight Clip / Zebra "
      "IRE</b> (orange starts 5 IRE below it).</p>\n";
  // The second argument tells the three legends apart in the markup; each table on the page has
  // its own value.
  html += legendTable(inputs.falseColour, "false-colour");
  html += "<p><b>Stop zones</b>, in stops from middle grey and in IRE of the picture.</p>\n";
  html += legendTable(inputs.stopZones, "stop-zones");
  // The table below gives one colour per band, so the white that replaces it on PQ and HLG is
  // described in this sentence. Its patch is drawn from inputs.referenceWhite, the scope's own
  // constant, and follows a change there, while the band edges in the text do not.
  html +=
      "<p><b>Signal stops</b>, in stops from the middle grey of <b>5. Input Signal</b>. On PQ and HLG the "
      "band from +2.5 to +3.5 stops, which holds HDR reference white, shows in white " +
      swatch(inputs.referenceWhite) + " instead.</p>\n";
  html += legendTable(inputs.signalStops, "signal-stops");
  html += kLogAndHdr;
  // The signal table sits between the two log and HDR texts: the first explains how each signal is
  // decoded, the table gives the resulting figures, and the second turns to the views that do not
  // decode.
  html += "<p>Where each signal puts middle grey, and the brightest light it can carry:</p>\n" +
          signalTable(inputs.signals);
  html += kLogAndHdrViews;
  // This heading carries the id that the contents link to, since the table from parameterTable is
  // inserted as it comes. The same holds for the controls of the bars below.
  html += "<h3 id=\"scope-controls\">Controls</h3>\n" + inputs.scopeTable;
  html += kBarsIntro;
  html +=
      "<p>Framings rendered by VeyraBars from real photographs:</p>\n" + gallery(inputs.views, "VeyraBars");
  html += "<h3 id=\"bars-controls\">Controls</h3>\n" + inputs.barsTable;
  // Called as a function, unlike the other sections: appending kLinux directly would leave the
  // package marks in the page.
  html += linuxSection();
  html += kUninstall;
  // Closes the page div, the body and the document that kHead opened, so any further section has
  // to be appended before this line.
  html += "</div>\n</body>\n</html>\n";
  return html;
}

}  // namespace Tessaro::Manual

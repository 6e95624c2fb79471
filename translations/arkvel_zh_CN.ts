<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>arkvel::Core</name>
    <message>
        <source>The archiver cannot be found: the folder holding the program is not known.</source>
        <translation>找不到归档程序：程序所在的文件夹未知。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a double quote.</source>
        <translation>无法将“%1”传给归档程序：其中含有双引号。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a control character.</source>
        <translation>无法将“%1”传给归档程序：其中含有控制字符。</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be determined: %1.</source>
        <translation>无法打开控制台窗口，因为无法确定当前文件夹：%1。</translation>
    </message>
    <message>
        <source>exited at once with status %1</source>
        <translation>立即退出，状态为 %1</translation>
    </message>
    <message>
        <source>ended at once by signal %1</source>
        <translation>立即被信号 %1 终止</translation>
    </message>
    <message>
        <source>ended at once</source>
        <translation>立即结束</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>无法启动 %1</translation>
    </message>
    <message>
        <source>%1 started but never ran the console</source>
        <translation>%1 已启动，但从未运行控制台</translation>
    </message>
    <message>
        <source>No terminal emulator was found to open the console window; tried %1.</source>
        <translation>找不到可打开控制台窗口的终端模拟器；已尝试：%1。</translation>
    </message>
    <message>
        <source>%1 were not found</source>
        <translation>找不到 %1</translation>
    </message>
    <message>
        <source>, and </source>
        <translation>，以及</translation>
    </message>
    <message>
        <source>No terminal emulator could open the console window: %1.</source>
        <translation>没有终端模拟器能打开控制台窗口：%1。</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the folder holding the program is not known.</source>
        <translation>无法打开控制台窗口，因为程序所在的文件夹未知。</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the program %1 is missing or cannot be run.</source>
        <translation>无法打开控制台窗口，因为程序 %1 缺失或无法运行。</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be read: %1.</source>
        <translation>无法打开控制台窗口，因为无法读取当前文件夹：%1。</translation>
    </message>
    <message>
        <source>The system folder holding cmd.exe could not be found: %1.</source>
        <translation>找不到包含 cmd.exe 的系统文件夹：%1。</translation>
    </message>
    <message>
        <source>Could not start %1 to run %2: %3.</source>
        <translation>无法启动 %1 来运行 %2：%3。</translation>
    </message>
    <message>
        <source>The command cannot be written in the console&apos;s code page %1.</source>
        <translation>无法用控制台的代码页 %1 写入该命令。</translation>
    </message>
    <message>
        <source>it is not valid text</source>
        <translation>它不是有效的文本</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; is not in the console&apos;s code page %2</source>
        <translation>字符“%1”不在控制台的代码页 %2 中</translation>
    </message>
    <message>
        <source>The console window cannot be opened because its copy of the run script, %1, cannot be written: %2.</source>
        <translation>无法打开控制台窗口，因为无法写入其脚本副本 %1：%2。</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a double quote, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>程序所在的文件夹 %1 含有双引号，命令行无法携带。无法从那里启动归档程序和控制台。</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a control character, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>程序所在的文件夹 %1 含有控制字符，命令行无法携带。无法从那里启动归档程序和控制台。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: %2.</source>
        <translation>无法将“%1”传给归档程序：%2。</translation>
    </message>
    <message>
        <source>the current folder</source>
        <translation>当前文件夹</translation>
    </message>
    <message>
        <source>Could not write %1 in %2: %3.</source>
        <translation>无法在 %2 中写入 %1：%3。</translation>
    </message>
    <message>
        <source>The command cannot be written into the run script: it is not valid UTF-8 text.</source>
        <translation>无法将该命令写入脚本：它不是有效的 UTF-8 文本。</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>错误 %1</translation>
    </message>
</context>
<context>
    <name>arkvel::app::CommandLine</name>
    <message>
        <source>Arkvel Archiver: create, extract and list qzm archives with the console archiver qzm0969.exe.

With an archive (*.qzm), opens the extract wizard at it; with a folder or files of one folder, opens the create wizard with them as the sources.</source>
        <translation>Arkvel Archiver：通过控制台归档程序 qzm0969.exe 创建、解压和列出 qzm 压缩包。

给出压缩包 (*.qzm) 时，打开解压向导并定位到该压缩包；给出一个文件夹或同一文件夹中的文件时，打开创建向导并以它们为源。</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>显示此帮助。</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>显示程序版本。</translation>
    </message>
    <message>
        <source>An archive, a folder, or files of one folder.</source>
        <translation>一个压缩包、一个文件夹，或同一文件夹中的文件。</translation>
    </message>
    <message>
        <source>[paths...]</source>
        <translation>[路径...]</translation>
    </message>
    <message>
        <source>Try &apos;arkvel --help&apos;.</source>
        <translation>请尝试 “arkvel --help”。</translation>
    </message>
    <message>
        <source>Extract each archive into its own folder, keeping its stored folders.</source>
        <translation>将每个压缩包解压到其所在文件夹，保留其中存储的文件夹。</translation>
    </message>
    <message>
        <source>Extract each archive into a new folder beside it named after it (photos.qzm into photos/), keeping its stored folders.</source>
        <translation>将每个压缩包解压到其旁边以其命名的新文件夹（photos.qzm 解压到 photos/），保留其中存储的文件夹。</translation>
    </message>
    <message>
        <source>List each archive in a console window.</source>
        <translation>在控制台窗口中列出每个压缩包的内容。</translation>
    </message>
    <message>
        <source>Test each archive with the archiver, in a console window.</source>
        <translation>在控制台窗口中用归档程序测试每个压缩包。</translation>
    </message>
    <message>
        <source>Open the create wizard with the paths as its sources, the archive beside them named after the first.</source>
        <translation>打开创建向导，以这些路径为来源，压缩包放在其旁边并以第一个命名。</translation>
    </message>
    <message>
        <source>%1 cannot be given together.</source>
        <translation>%1 不能同时指定。</translation>
    </message>
    <message>
        <source>%1 needs at least one path.</source>
        <translation>%1 至少需要一个路径。</translation>
    </message>
</context>
<context>
    <name>arkvel::app::OneClick</name>
    <message>
        <source>%1 is no archive (*.qzm).</source>
        <translation>%1 不是压缩包 (*.qzm)。</translation>
    </message>
    <message>
        <source>Nothing is extracted into the folder %1: it is read-only or belongs to another user. Choose another folder with Extract Archive.</source>
        <translation>不会解压到文件夹 %1：它是只读的或属于其他用户。请通过“解压压缩包”选择其他文件夹。</translation>
    </message>
    <message>
        <source>run.bat is kept in %1, since %2 is read-only or belongs to another user</source>
        <translation>run.bat 保存在 %1，因为 %2 是只读的或属于其他用户</translation>
    </message>
</context>
<context>
    <name>arkvel::app::Wiring</name>
    <message>
        <source>Looking up</source>
        <translation>正在查找</translation>
    </message>
    <message>
        <source>%1 does not answer yet.
The action goes on once it does.</source>
        <translation>%1 尚未响应。
响应后操作将继续。</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::DriveList</name>
    <message>
        <source>not responding</source>
        <translation>无响应</translation>
    </message>
    <message>
        <source>not ready</source>
        <translation>未就绪</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FileNameModel</name>
    <message>
        <source>This name is not valid text, so it cannot be used. Rename the file to use it.</source>
        <translation>此名称不是有效的文本，无法使用。请重命名该文件后再使用。</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderChooser</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>无法读取文件夹 %1。</translation>
    </message>
    <message>
        <source>The drive %1 cannot be read.</source>
        <translation>无法读取驱动器 %1。</translation>
    </message>
    <message>
        <source>Reading folder</source>
        <translation>正在读取文件夹</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.
The action goes on once its list is complete.</source>
        <translation>仍在读取文件夹 %1。
列表读取完成后，操作将继续。</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>正在读取</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>名称 %1 不是有效的文本，无法使用。请将其重命名。</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.</source>
        <translation>仍在读取文件夹 %1。</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderList</name>
    <message>
        <source>open folder %1</source>
        <translation>已打开的文件夹 %1</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderModel</name>
    <message>
        <source>This name is not valid text, so the folder cannot be used. Rename it to use it.</source>
        <translation>此名称不是有效的文本，无法使用该文件夹。请重命名后再使用。</translation>
    </message>
    <message>
        <source>name not valid text, cannot be used</source>
        <translation>名称不是有效文本，无法使用</translation>
    </message>
    <message>
        <source>open folder %1</source>
        <translation>已打开的文件夹 %1</translation>
    </message>
</context>
<context>
    <name>arkvel::create::NameCheck</name>
    <message>
        <source>The file name must not contain a double quote (&quot;).</source>
        <translation>文件名不能包含双引号 (&quot;)。</translation>
    </message>
    <message>
        <source>The file name must not contain the control character U+%1.</source>
        <translation>文件名不能包含控制字符 U+%1。</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmOptionen</name>
    <message>
        <source>Bas&amp;ic</source>
        <translation>基本(&amp;I)</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>I&amp;mproved</source>
        <translation>较高(&amp;M)</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>较高</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>最高(&amp;V)</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>最高</translation>
    </message>
    <message>
        <source>Options for Archive</source>
        <translation>压缩包选项</translation>
    </message>
    <message>
        <source>Encription</source>
        <translation>加密</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>应用(&amp;P)</translation>
    </message>
    <message>
        <source>Apply Encription</source>
        <translation>应用加密</translation>
    </message>
    <message>
        <source>Compressionrate</source>
        <translation>压缩率</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>应用(&amp;Y)</translation>
    </message>
    <message>
        <source>Apply Compressionrate</source>
        <translation>应用压缩率</translation>
    </message>
    <message>
        <source>Multivolume</source>
        <translation>分卷</translation>
    </message>
    <message>
        <source>Volumesi&amp;ze (KB):</source>
        <translation>分卷大小(KB)(&amp;Z):</translation>
    </message>
    <message>
        <source>App&amp;ly</source>
        <translation>应用(&amp;L)</translation>
    </message>
    <message>
        <source>Apply Multivolume</source>
        <translation>应用分卷</translation>
    </message>
    <message>
        <source>e.g. floppy disk 1420 KB</source>
        <translation>例如：软盘 1420 KB</translation>
    </message>
    <message>
        <source>&lt; Bac&amp;k</source>
        <translation>&lt; 返回(&amp;K)</translation>
    </message>
    <message>
        <source>Nothing selected!</source>
        <translation>未选择任何项！</translation>
    </message>
    <message>
        <source>Archive will be encripted with %1</source>
        <translation>压缩包将使用 %1 加密</translation>
    </message>
    <message>
        <source>Compressionrate is set to %1</source>
        <translation>压缩率已设置为“%1”</translation>
    </message>
    <message>
        <source>Mulivolumesize of %1 KB is selected!</source>
        <translation>已选择分卷大小 %1 KB！</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmQuell</name>
    <message>
        <source>Select source</source>
        <translation>选择源</translation>
    </message>
    <message>
        <source>source folder box</source>
        <translation>源文件夹区域</translation>
    </message>
    <message>
        <source>source file(s) box</source>
        <translation>源文件区域</translation>
    </message>
    <message>
        <source>source &amp;folder</source>
        <translation>源文件夹(&amp;F)</translation>
    </message>
    <message>
        <source>source fil&amp;e(s)</source>
        <translation>源文件(&amp;E)</translation>
    </message>
    <message>
        <source>include &amp;subfolders</source>
        <translation>包括子文件夹(&amp;S)</translation>
    </message>
    <message>
        <source>source folder: drive</source>
        <translation>源文件夹：驱动器</translation>
    </message>
    <message>
        <source>source folder: folder</source>
        <translation>源文件夹：文件夹</translation>
    </message>
    <message>
        <source>source file(s)</source>
        <translation>源文件</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; 上一步(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>创建压缩包(&amp;C)</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>无法读取文件夹 %1。</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmZiel</name>
    <message>
        <source>Create Archive</source>
        <translation>创建压缩包</translation>
    </message>
    <message>
        <source>&amp;target folder for Archive:</source>
        <translation>目标文件夹(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;filename:</source>
        <translation>文件名(&amp;F):</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>选项(&amp;O)</translation>
    </message>
    <message>
        <source>file suffix (.qzm) isn&apos;t needed.</source>
        <translation>无需输入后缀 (.qzm)。</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>下一步(&amp;N) &gt;</translation>
    </message>
    <message>
        <source>target folder for Archive: drive</source>
        <translation>目标文件夹：驱动器</translation>
    </message>
    <message>
        <source>target folder for Archive: folder</source>
        <translation>目标文件夹：文件夹</translation>
    </message>
    <message>
        <source>Please enter filename!</source>
        <translation>请输入文件名！</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ArchiveChooser</name>
    <message>
        <source>&amp;Open Archive:</source>
        <translation>压缩包(&amp;O):</translation>
    </message>
    <message>
        <source>Open Archive: drive</source>
        <translation>打开压缩包：驱动器</translation>
    </message>
    <message>
        <source>Open Archive: folder</source>
        <translation>打开压缩包：文件夹</translation>
    </message>
    <message>
        <source>Open Archive: file</source>
        <translation>打开压缩包：文件</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ExtractWizard</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>无法读取文件夹 %1。</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmLOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>打开压缩包</translation>
    </message>
    <message>
        <source>&amp;List it!</source>
        <translation>列出(&amp;L)!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>打开压缩包</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>下一步(&amp;N) &gt;</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmXtra</name>
    <message>
        <source>Extract to?</source>
        <translation>解压到？</translation>
    </message>
    <message>
        <source>E&amp;xtract to:</source>
        <translation>解压到(&amp;X):</translation>
    </message>
    <message>
        <source>&amp;actual folder</source>
        <translation>当前文件夹(&amp;A)</translation>
    </message>
    <message>
        <source>save &amp;full path info</source>
        <translation>保留完整路径(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Extract it!</source>
        <translation>解压(&amp;E)!</translation>
    </message>
    <message>
        <source>Extract to: drive</source>
        <translation>解压到：驱动器</translation>
    </message>
    <message>
        <source>Extract to: folder</source>
        <translation>解压到：文件夹</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::Console</name>
    <message>
        <source>Create %1</source>
        <extracomment>The console window&apos;s title and heading; %1 is one archive or several, separated by commas.</extracomment>
        <translation>创建 %1</translation>
    </message>
    <message>
        <source>Extract %1</source>
        <translation>解压 %1</translation>
    </message>
    <message>
        <source>List %1</source>
        <translation>列出 %1</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>测试 %1</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::PathRequest</name>
    <message>
        <source>the source step takes one folder or files of one folder.</source>
        <translation>源只能是一个文件夹或同一文件夹中的文件。</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>名称 %1 不是有效的文本，无法使用。请将其重命名。</translation>
    </message>
    <message>
        <source>Nothing was given to open.</source>
        <translation>没有给出要打开的内容。</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 不存在。</translation>
    </message>
    <message>
        <source>%1 and %2 are two folders: %3</source>
        <translation>%1 和 %2 是两个文件夹：%3</translation>
    </message>
    <message>
        <source>%1 is a folder and %2 a file: %3</source>
        <translation>%1 是文件夹，而 %2 是文件：%3</translation>
    </message>
    <message>
        <source>%1 and %2 lie in different folders: %3</source>
        <translation>%1 和 %2 位于不同的文件夹：%3</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>命名管道</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>套接字</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>特殊文件</translation>
    </message>
    <message>
        <source>%1 is %2, not a file or folder, so it cannot be used.</source>
        <translation>%1 是%2，不是文件或文件夹，因此无法使用。</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmHaupt</name>
    <message>
        <source>Extract %1</source>
        <translation>解压 %1</translation>
    </message>
    <message>
        <source>Create an archive of the folder %1</source>
        <translation>用文件夹 %1 创建压缩包</translation>
    </message>
    <message>
        <source>Create an archive of %1</source>
        <translation>用 %1 创建压缩包</translation>
    </message>
    <message numerus="yes">
        <source>Create an archive of %n files</source>
        <translation>
            <numerusform>用 %n 个文件创建压缩包</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Archive picture</source>
        <translation>“创建压缩包”图片</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>创建压缩包(&amp;C)</translation>
    </message>
    <message>
        <source>Extract Archive picture</source>
        <translation>“解压压缩包”图片</translation>
    </message>
    <message>
        <source>&amp;Extract Archive</source>
        <translation>解压压缩包(&amp;E)</translation>
    </message>
    <message>
        <source>List Archive picture</source>
        <translation>“列出压缩包”图片</translation>
    </message>
    <message>
        <source>&amp;List Archive</source>
        <translation>列出压缩包(&amp;L)</translation>
    </message>
    <message>
        <source>GUI coded and designed by</source>
        <translation>界面设计与编码</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>Arkvel 贡献者</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Arkvel Archiver 图片</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>关闭(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Functions</source>
        <translation>功能(&amp;F)</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>功能</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>信息(&amp;I)</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>Looking the files up...</source>
        <translation>正在查找文件...</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmInfo</name>
    <message>
        <source>Infos to Arkvel Archiver</source>
        <translation>关于 Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Arkvel Archiver 图片</translation>
    </message>
    <message>
        <source>Arkvel Archiver is the graphical front end for the QZM Archiver, which has only a console interface. It was made to ease building archives.</source>
        <translation>Arkvel Archiver 是 QZM Archiver 的图形前端，QZM Archiver 只有控制台界面。它旨在让创建压缩包更轻松。</translation>
    </message>
    <message>
        <source>Console archiver: QZM Archiver (qzm0969.exe), by the QZM Archiver authors.</source>
        <translation>控制台归档程序：QZM Archiver (qzm0969.exe)，由 QZM Archiver 的作者们开发。</translation>
    </message>
    <message>
        <source>design and codings:</source>
        <translation>设计与编码：</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>Arkvel 贡献者</translation>
    </message>
    <message>
        <source>special thanks to:</source>
        <translation>特别感谢：</translation>
    </message>
    <message>
        <source>everyone who tested it</source>
        <translation>所有测试过它的人</translation>
    </message>
    <message>
        <source>the QZM Archiver authors</source>
        <translation>QZM Archiver 的作者们</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>返回(&amp;B)</translation>
    </message>
</context>
</TS>

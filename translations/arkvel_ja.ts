<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>arkvel::Core</name>
    <message>
        <source>The archiver cannot be found: the folder holding the program is not known.</source>
        <translation>アーカイバーが見つかりません: プログラムのフォルダーが不明です。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a double quote.</source>
        <translation>「%1」はアーカイバーに渡せません: 二重引用符が含まれています。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a control character.</source>
        <translation>「%1」はアーカイバーに渡せません: 制御文字が含まれています。</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be determined: %1.</source>
        <translation>現在のフォルダーを特定できないため、コンソール ウィンドウを開けません: %1。</translation>
    </message>
    <message>
        <source>exited at once with status %1</source>
        <translation>すぐに状態 %1 で終了しました</translation>
    </message>
    <message>
        <source>ended at once by signal %1</source>
        <translation>すぐにシグナル %1 で終了しました</translation>
    </message>
    <message>
        <source>ended at once</source>
        <translation>すぐに終了しました</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 を起動できませんでした</translation>
    </message>
    <message>
        <source>%1 started but never ran the console</source>
        <translation>%1 は起動しましたが、コンソールを実行しませんでした</translation>
    </message>
    <message>
        <source>No terminal emulator was found to open the console window; tried %1.</source>
        <translation>コンソール ウィンドウを開く端末エミュレーターが見つかりません。試したもの: %1。</translation>
    </message>
    <message>
        <source>%1 were not found</source>
        <translation>%1 は見つかりませんでした</translation>
    </message>
    <message>
        <source>, and </source>
        <translation>、</translation>
    </message>
    <message>
        <source>No terminal emulator could open the console window: %1.</source>
        <translation>どの端末エミュレーターもコンソール ウィンドウを開けませんでした: %1。</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the folder holding the program is not known.</source>
        <translation>プログラムのフォルダーが不明なため、コンソール ウィンドウを開けません。</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the program %1 is missing or cannot be run.</source>
        <translation>プログラム %1 がないか実行できないため、コンソール ウィンドウを開けません。</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be read: %1.</source>
        <translation>現在のフォルダーを読み取れないため、コンソール ウィンドウを開けません: %1。</translation>
    </message>
    <message>
        <source>The system folder holding cmd.exe could not be found: %1.</source>
        <translation>cmd.exe のあるシステム フォルダーが見つかりません: %1。</translation>
    </message>
    <message>
        <source>Could not start %1 to run %2: %3.</source>
        <translation>%2 を実行するための %1 を起動できませんでした: %3。</translation>
    </message>
    <message>
        <source>The command cannot be written in the console&apos;s code page %1.</source>
        <translation>コマンドをコンソールのコード ページ %1 で書き込めません。</translation>
    </message>
    <message>
        <source>it is not valid text</source>
        <translation>有効なテキストではありません</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; is not in the console&apos;s code page %2</source>
        <translation>文字「%1」はコンソールのコード ページ %2 にありません</translation>
    </message>
    <message>
        <source>The console window cannot be opened because its copy of the run script, %1, cannot be written: %2.</source>
        <translation>スクリプトのコピー %1 を書き込めないため、コンソール ウィンドウを開けません: %2。</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a double quote, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>プログラムのフォルダー %1 には、コマンド ラインで渡せない二重引用符が含まれています。そこからはアーカイバーとコンソールを起動できません。</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a control character, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>プログラムのフォルダー %1 には、コマンド ラインで渡せない制御文字が含まれています。そこからはアーカイバーとコンソールを起動できません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: %2.</source>
        <translation>「%1」はアーカイバーに渡せません: %2。</translation>
    </message>
    <message>
        <source>the current folder</source>
        <translation>現在のフォルダー</translation>
    </message>
    <message>
        <source>Could not write %1 in %2: %3.</source>
        <translation>%2 に %1 を書き込めませんでした: %3。</translation>
    </message>
    <message>
        <source>The command cannot be written into the run script: it is not valid UTF-8 text.</source>
        <translation>コマンドをスクリプトに書き込めません: 有効な UTF-8 テキストではありません。</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>エラー %1</translation>
    </message>
</context>
<context>
    <name>arkvel::app::CommandLine</name>
    <message>
        <source>Arkvel Archiver: create, extract and list qzm archives with the console archiver qzm0969.exe.

With an archive (*.qzm), opens the extract wizard at it; with a folder or files of one folder, opens the create wizard with them as the sources.</source>
        <translation>Arkvel Archiver: コンソール アーカイバー qzm0969.exe で qzm アーカイブを作成、展開、一覧表示します。

アーカイブ (*.qzm) を指定すると、そのアーカイブで展開ウィザードを開きます。フォルダーまたは同じフォルダー内のファイルを指定すると、それらをソースとして作成ウィザードを開きます。</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>このヘルプを表示します。</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>プログラムのバージョンを表示します。</translation>
    </message>
    <message>
        <source>An archive, a folder, or files of one folder.</source>
        <translation>アーカイブ、フォルダー、または同じフォルダー内のファイル。</translation>
    </message>
    <message>
        <source>[paths...]</source>
        <translation>[パス...]</translation>
    </message>
    <message>
        <source>Try &apos;arkvel --help&apos;.</source>
        <translation>&apos;arkvel --help&apos; を参照してください。</translation>
    </message>
    <message>
        <source>Extract each archive into its own folder, keeping its stored folders.</source>
        <translation>各アーカイブをそれ自身のフォルダーに展開し、保存されたフォルダー構成を保ちます。</translation>
    </message>
    <message>
        <source>Extract each archive into a new folder beside it named after it (photos.qzm into photos/), keeping its stored folders.</source>
        <translation>各アーカイブを、その隣にアーカイブ名の新しいフォルダーを作って展開します（photos.qzm は photos/ へ）。保存されたフォルダー構成を保ちます。</translation>
    </message>
    <message>
        <source>List each archive in a console window.</source>
        <translation>各アーカイブの内容をコンソール ウィンドウに一覧表示します。</translation>
    </message>
    <message>
        <source>Test each archive with the archiver, in a console window.</source>
        <translation>各アーカイブをアーカイバーでテストします（コンソール ウィンドウ）。</translation>
    </message>
    <message>
        <source>Open the create wizard with the paths as its sources, the archive beside them named after the first.</source>
        <translation>これらのパスを元として作成ウィザードを開きます。アーカイブはその隣に置かれ、最初のものの名前が付きます。</translation>
    </message>
    <message>
        <source>%1 cannot be given together.</source>
        <translation>%1 は同時に指定できません。</translation>
    </message>
    <message>
        <source>%1 needs at least one path.</source>
        <translation>%1 には少なくとも 1 つのパスが必要です。</translation>
    </message>
</context>
<context>
    <name>arkvel::app::OneClick</name>
    <message>
        <source>%1 is no archive (*.qzm).</source>
        <translation>%1 はアーカイブ (*.qzm) ではありません。</translation>
    </message>
    <message>
        <source>Nothing is extracted into the folder %1: it is read-only or belongs to another user. Choose another folder with Extract Archive.</source>
        <translation>フォルダー %1 には展開しません。読み取り専用か、別のユーザーのものです。「アーカイブを展開」で別のフォルダーを選んでください。</translation>
    </message>
    <message>
        <source>run.bat is kept in %1, since %2 is read-only or belongs to another user</source>
        <translation>%2 は読み取り専用か別のユーザーのものなので、run.bat は %1 に置かれます</translation>
    </message>
</context>
<context>
    <name>arkvel::app::Wiring</name>
    <message>
        <source>Looking up</source>
        <translation>検索中</translation>
    </message>
    <message>
        <source>%1 does not answer yet.
The action goes on once it does.</source>
        <translation>%1 はまだ応答しません。
応答があり次第、処理を続けます。</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::DriveList</name>
    <message>
        <source>not responding</source>
        <translation>応答なし</translation>
    </message>
    <message>
        <source>not ready</source>
        <translation>準備未完了</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FileNameModel</name>
    <message>
        <source>This name is not valid text, so it cannot be used. Rename the file to use it.</source>
        <translation>この名前は有効なテキストではないため使用できません。使用するにはファイル名を変更してください。</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderChooser</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>フォルダー %1 を読み取れません。</translation>
    </message>
    <message>
        <source>The drive %1 cannot be read.</source>
        <translation>ドライブ %1 を読み取れません。</translation>
    </message>
    <message>
        <source>Reading folder</source>
        <translation>フォルダーの読み取り中</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.
The action goes on once its list is complete.</source>
        <translation>フォルダー %1 はまだ読み取り中です。
一覧がそろうと操作が続行されます。</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>読み取り中</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>名前 %1 は有効なテキストではないため使用できません。名前を変更してください。</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.</source>
        <translation>フォルダー %1 はまだ読み取り中です。</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderList</name>
    <message>
        <source>open folder %1</source>
        <translation>開いているフォルダー %1</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderModel</name>
    <message>
        <source>This name is not valid text, so the folder cannot be used. Rename it to use it.</source>
        <translation>この名前は有効なテキストではないため、このフォルダーは使用できません。使用するには名前を変更してください。</translation>
    </message>
    <message>
        <source>name not valid text, cannot be used</source>
        <translation>名前が無効なため使用できません</translation>
    </message>
    <message>
        <source>open folder %1</source>
        <translation>開いているフォルダー %1</translation>
    </message>
</context>
<context>
    <name>arkvel::create::NameCheck</name>
    <message>
        <source>The file name must not contain a double quote (&quot;).</source>
        <translation>ファイル名に二重引用符 (&quot;) は使用できません。</translation>
    </message>
    <message>
        <source>The file name must not contain the control character U+%1.</source>
        <translation>ファイル名に制御文字 U+%1 は使用できません。</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmOptionen</name>
    <message>
        <source>Bas&amp;ic</source>
        <translation>標準(&amp;I)</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>I&amp;mproved</source>
        <translation>高(&amp;M)</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>高</translation>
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
        <translation>アーカイブのオプション</translation>
    </message>
    <message>
        <source>Encription</source>
        <translation>暗号化</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>適用(&amp;P)</translation>
    </message>
    <message>
        <source>Apply Encription</source>
        <translation>暗号化を適用</translation>
    </message>
    <message>
        <source>Compressionrate</source>
        <translation>圧縮率</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>適用(&amp;Y)</translation>
    </message>
    <message>
        <source>Apply Compressionrate</source>
        <translation>圧縮率を適用</translation>
    </message>
    <message>
        <source>Multivolume</source>
        <translation>分割</translation>
    </message>
    <message>
        <source>Volumesi&amp;ze (KB):</source>
        <translation>分割サイズ(KB)(&amp;Z):</translation>
    </message>
    <message>
        <source>App&amp;ly</source>
        <translation>適用(&amp;L)</translation>
    </message>
    <message>
        <source>Apply Multivolume</source>
        <translation>分割を適用</translation>
    </message>
    <message>
        <source>e.g. floppy disk 1420 KB</source>
        <translation>例: フロッピー 1420 KB</translation>
    </message>
    <message>
        <source>&lt; Bac&amp;k</source>
        <translation>&lt; 戻る(&amp;K)</translation>
    </message>
    <message>
        <source>Nothing selected!</source>
        <translation>何も選択されていません!</translation>
    </message>
    <message>
        <source>Archive will be encripted with %1</source>
        <translation>アーカイブは %1 で暗号化されます</translation>
    </message>
    <message>
        <source>Compressionrate is set to %1</source>
        <translation>圧縮率を「%1」に設定しました</translation>
    </message>
    <message>
        <source>Mulivolumesize of %1 KB is selected!</source>
        <translation>分割サイズ %1 KB を選択しました!</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmQuell</name>
    <message>
        <source>Select source</source>
        <translation>ソースの選択</translation>
    </message>
    <message>
        <source>source folder box</source>
        <translation>ソース フォルダーの枠</translation>
    </message>
    <message>
        <source>source file(s) box</source>
        <translation>ソース ファイルの枠</translation>
    </message>
    <message>
        <source>source &amp;folder</source>
        <translation>ソース フォルダー(&amp;F)</translation>
    </message>
    <message>
        <source>source fil&amp;e(s)</source>
        <translation>ソース ファイル(&amp;E)</translation>
    </message>
    <message>
        <source>include &amp;subfolders</source>
        <translation>サブフォルダーを含める(&amp;S)</translation>
    </message>
    <message>
        <source>source folder: drive</source>
        <translation>ソース フォルダー: ドライブ</translation>
    </message>
    <message>
        <source>source folder: folder</source>
        <translation>ソース フォルダー: フォルダー</translation>
    </message>
    <message>
        <source>source file(s)</source>
        <translation>ソース ファイル</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; 戻る(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>アーカイブを作成(&amp;C)</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>フォルダー %1 を読み取れません。</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmZiel</name>
    <message>
        <source>Create Archive</source>
        <translation>アーカイブの作成</translation>
    </message>
    <message>
        <source>&amp;target folder for Archive:</source>
        <translation>保存先フォルダー(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;filename:</source>
        <translation>名前(&amp;F):</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>file suffix (.qzm) isn&apos;t needed.</source>
        <translation>拡張子 (.qzm) は不要です。</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>次へ(&amp;N) &gt;</translation>
    </message>
    <message>
        <source>target folder for Archive: drive</source>
        <translation>保存先フォルダー: ドライブ</translation>
    </message>
    <message>
        <source>target folder for Archive: folder</source>
        <translation>保存先フォルダー: フォルダー</translation>
    </message>
    <message>
        <source>Please enter filename!</source>
        <translation>ファイル名を入力してください!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ArchiveChooser</name>
    <message>
        <source>&amp;Open Archive:</source>
        <translation>アーカイブ(&amp;O):</translation>
    </message>
    <message>
        <source>Open Archive: drive</source>
        <translation>アーカイブを開く: ドライブ</translation>
    </message>
    <message>
        <source>Open Archive: folder</source>
        <translation>アーカイブを開く: フォルダー</translation>
    </message>
    <message>
        <source>Open Archive: file</source>
        <translation>アーカイブを開く: ファイル</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ExtractWizard</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>フォルダー %1 を読み取れません。</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmLOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>アーカイブを開く</translation>
    </message>
    <message>
        <source>&amp;List it!</source>
        <translation>一覧表示(&amp;L)</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>アーカイブを開く</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>次へ(&amp;N) &gt;</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmXtra</name>
    <message>
        <source>Extract to?</source>
        <translation>展開先は?</translation>
    </message>
    <message>
        <source>E&amp;xtract to:</source>
        <translation>展開先(&amp;X):</translation>
    </message>
    <message>
        <source>&amp;actual folder</source>
        <translation>現在のフォルダー(&amp;A)</translation>
    </message>
    <message>
        <source>save &amp;full path info</source>
        <translation>フル パスを保持(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Extract it!</source>
        <translation>展開(&amp;E)</translation>
    </message>
    <message>
        <source>Extract to: drive</source>
        <translation>展開先: ドライブ</translation>
    </message>
    <message>
        <source>Extract to: folder</source>
        <translation>展開先: フォルダー</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::Console</name>
    <message>
        <source>Create %1</source>
        <extracomment>The console window&apos;s title and heading; %1 is one archive or several, separated by commas.</extracomment>
        <translation>%1 を作成</translation>
    </message>
    <message>
        <source>Extract %1</source>
        <translation>%1 を展開</translation>
    </message>
    <message>
        <source>List %1</source>
        <translation>%1 の一覧</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>%1 をテスト</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::PathRequest</name>
    <message>
        <source>the source step takes one folder or files of one folder.</source>
        <translation>ソースには 1 つのフォルダーか、同じフォルダー内のファイルを指定します。</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>名前 %1 は有効なテキストではないため使用できません。名前を変更してください。</translation>
    </message>
    <message>
        <source>Nothing was given to open.</source>
        <translation>開くものが指定されていません。</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 は存在しません。</translation>
    </message>
    <message>
        <source>%1 and %2 are two folders: %3</source>
        <translation>%1 と %2 は 2 つのフォルダーです: %3</translation>
    </message>
    <message>
        <source>%1 is a folder and %2 a file: %3</source>
        <translation>%1 はフォルダーで、%2 はファイルです: %3</translation>
    </message>
    <message>
        <source>%1 and %2 lie in different folders: %3</source>
        <translation>%1 と %2 は別々のフォルダーにあります: %3</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>名前付きパイプ</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ソケット</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>特殊ファイル</translation>
    </message>
    <message>
        <source>%1 is %2, not a file or folder, so it cannot be used.</source>
        <translation>%1 は%2で、ファイルでもフォルダーでもないため使用できません。</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmHaupt</name>
    <message>
        <source>Extract %1</source>
        <translation>%1 を展開</translation>
    </message>
    <message>
        <source>Create an archive of the folder %1</source>
        <translation>フォルダー %1 からアーカイブを作成</translation>
    </message>
    <message>
        <source>Create an archive of %1</source>
        <translation>%1 からアーカイブを作成</translation>
    </message>
    <message numerus="yes">
        <source>Create an archive of %n files</source>
        <translation>
            <numerusform>%n 個のファイルからアーカイブを作成</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Archive picture</source>
        <translation>アーカイブ作成の画像</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>アーカイブを作成(&amp;C)</translation>
    </message>
    <message>
        <source>Extract Archive picture</source>
        <translation>アーカイブ展開の画像</translation>
    </message>
    <message>
        <source>&amp;Extract Archive</source>
        <translation>アーカイブを展開(&amp;E)</translation>
    </message>
    <message>
        <source>List Archive picture</source>
        <translation>アーカイブ一覧の画像</translation>
    </message>
    <message>
        <source>&amp;List Archive</source>
        <translation>アーカイブの一覧(&amp;L)</translation>
    </message>
    <message>
        <source>GUI coded and designed by</source>
        <translation>GUI の設計とコーディング</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>Arkvel の貢献者</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Arkvel Archiver の画像</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>閉じる(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Functions</source>
        <translation>機能(&amp;F)</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>機能</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>情報(&amp;I)</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Looking the files up...</source>
        <translation>ファイルを検索中...</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmInfo</name>
    <message>
        <source>Infos to Arkvel Archiver</source>
        <translation>Arkvel Archiver について</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Arkvel Archiver の画像</translation>
    </message>
    <message>
        <source>Arkvel Archiver is the graphical front end for the QZM Archiver, which has only a console interface. It was made to ease building archives.</source>
        <translation>Arkvel Archiver は、コンソール インターフェイスしか持たない QZM Archiver のグラフィカル フロントエンドです。アーカイブの作成を簡単にするために作られました。</translation>
    </message>
    <message>
        <source>Console archiver: QZM Archiver (qzm0969.exe), by the QZM Archiver authors.</source>
        <translation>コンソール アーカイバー: QZM Archiver (qzm0969.exe)、QZM Archiver の作者による。</translation>
    </message>
    <message>
        <source>design and codings:</source>
        <translation>設計とコーディング:</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>Arkvel の貢献者</translation>
    </message>
    <message>
        <source>special thanks to:</source>
        <translation>スペシャル サンクス:</translation>
    </message>
    <message>
        <source>everyone who tested it</source>
        <translation>テストしてくれた皆さん</translation>
    </message>
    <message>
        <source>the QZM Archiver authors</source>
        <translation>QZM の作者の皆さん</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>戻る(&amp;B)</translation>
    </message>
</context>
</TS>

# The demonstration screen: the panel with its buttons, the fall and its marks, the analysis
# chart, the lesson texts and media panels, the clock and the emblem.
begin Form Form2
  Caption = "Form2"
  BackColor = 0x00000000
  BorderStyle = 0
  WindowState = 2
  ShowInTaskbar = False
  StartUpPosition = 2
  Icon = file "form2.ico"
  Left = 0
  Top = 0
  Width = 12000
  Height = 9000
  begin Timer TimDow
    Enabled = False
    Interval = 50
  end
  begin Timer TimMov
    Enabled = False
    Interval = 200
  end
  begin Timer TimEnd
    Enabled = False
    Interval = 200
  end
  begin Timer timecolk
    Interval = 1000
  end
  begin PictureBox Picture1
    Picture = file "panel.jpg"
    AutoSize = True
    BorderStyle = 0
    Left = 1200
    Top = 900
    Width = 9600
    Height = 7200
    TabIndex = 0
    # The separators of the button column.
    begin Line Line5
      X1 = 7920
      Y1 = 2205
      X2 = 9450
      Y2 = 2205
      BorderColor = 0x00808080
    end
    begin Line Line6
      X1 = 7950
      Y1 = 2220
      X2 = 9435
      Y2 = 2220
      BorderColor = 0x00FFFFFF
    end
    begin Line Line7
      X1 = 7935
      Y1 = 3570
      X2 = 9465
      Y2 = 3570
      BorderColor = 0x00808080
    end
    begin Line Line8
      X1 = 7935
      Y1 = 3585
      X2 = 9420
      Y2 = 3585
      BorderColor = 0x00FFFFFF
    end
    # The fall: the start line, the stopwatch, the marks and the distance segments.
    begin Line Lilili
      X1 = 840
      Y1 = 930
      X2 = 5100
      Y2 = 930
      BorderColor = 0x00C0C0C0
    end
    begin Label Label1
      Caption = "0s"
      BackStyle = 0
      BorderStyle = 1
      ForeColor = 0x00FFFFFF
      Left = 5250
      Top = 825
      Width = 975
      Height = 300
      group Font
        Name = "宋体"
        Size = 10.5
        Bold = True
        Charset = 134
      end
    end
    begin Image imgBall2
      Picture = file "ball.jpg"
      Visible = False
      Left = 1725
      Top = 750
      Width = 360
      Height = 360
    end
    begin Image Shap(0)
      Visible = False
      Left = 885
      Top = 1110
      Width = 360
      Height = 360
    end
    begin Image Shap(1)
      Visible = False
      Left = 885
      Top = 2310
      Width = 360
      Height = 360
    end
    begin Image Shap(2)
      Visible = False
      Left = 885
      Top = 3150
      Width = 360
      Height = 360
    end
    begin Image Shap(3)
      Visible = False
      Left = 885
      Top = 3870
      Width = 360
      Height = 360
    end
    begin Image Shap(4)
      Visible = False
      Left = 885
      Top = 4830
      Width = 360
      Height = 360
    end
    begin Label Lab(0)
      Caption = "0s"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x00C0C0C0
      Visible = False
      Left = 1890
      Top = 750
      group Font
        Name = "宋体"
        Size = 12
        Bold = True
        Charset = 134
      end
    end
    begin Label Lab(1)
      Caption = "1s"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x00C0C0C0
      Visible = False
      Left = 1890
      Top = 1110
      group Font
        Name = "宋体"
        Size = 12
        Bold = True
        Charset = 134
      end
    end
    begin Label Lab(2)
      Caption = "2s"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x00C0C0C0
      Visible = False
      Left = 1890
      Top = 1590
      group Font
        Name = "宋体"
        Size = 12
        Bold = True
        Charset = 134
      end
    end
    begin Label Lab(3)
      Caption = "3s"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x00C0C0C0
      Visible = False
      Left = 1890
      Top = 2220
      group Font
        Name = "宋体"
        Size = 12
        Bold = True
        Charset = 134
      end
    end
    begin Label Lab(4)
      Caption = "4s"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x00C0C0C0
      Visible = False
      Left = 1890
      Top = 2670
      group Font
        Name = "宋体"
        Size = 12
        Bold = True
        Charset = 134
      end
    end
    begin Line Linx(0)
      X1 = 1365
      Y1 = 870
      X2 = 1725
      Y2 = 870
      BorderColor = 0x00FF8080
      Visible = False
    end
    begin Line Linx(1)
      X1 = 1365
      Y1 = 990
      X2 = 1725
      Y2 = 990
      BorderColor = 0x00FF8080
      Visible = False
    end
    begin Line Linx(2)
      X1 = 1365
      Y1 = 1110
      X2 = 1725
      Y2 = 1110
      BorderColor = 0x00FF8080
      Visible = False
    end
    begin Line Linx(3)
      X1 = 1365
      Y1 = 1230
      X2 = 1725
      Y2 = 1230
      BorderColor = 0x00FF8080
      Visible = False
    end
    begin Line Linx(4)
      X1 = 1365
      Y1 = 1350
      X2 = 1725
      Y2 = 1350
      BorderColor = 0x00FF8080
      Visible = False
    end
    begin Line Linh(1)
      X1 = 1500
      Y1 = 1350
      X2 = 1500
      Y2 = 2070
      BorderColor = 0x007E98FC
      BorderWidth = 5
      Visible = False
    end
    begin Line Linh(2)
      X1 = 1500
      Y1 = 2310
      X2 = 1500
      Y2 = 3030
      BorderColor = 0x00A7EAEF
      BorderWidth = 5
      Visible = False
    end
    begin Line Linh(3)
      X1 = 1500
      Y1 = 3030
      X2 = 1500
      Y2 = 3750
      BorderColor = 0x00E6B1E7
      BorderWidth = 5
      Visible = False
    end
    begin Line Linh(4)
      X1 = 1500
      Y1 = 4590
      X2 = 1500
      Y2 = 5310
      BorderColor = 0x00EFD994
      BorderWidth = 5
      Visible = False
    end
    begin Label LabS(1)
      Caption = "S1"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x007E98FC
      Visible = False
      Left = 1605
      Top = 1590
      group Font
        Name = "Arial"
        Size = 10.5
        Bold = True
      end
    end
    begin Label LabS(2)
      Caption = "S2"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x00A7EAEF
      Visible = False
      Left = 1605
      Top = 2670
      group Font
        Name = "Arial"
        Size = 10.5
        Bold = True
      end
    end
    begin Label LabS(3)
      Caption = "S3"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x00E6B1E7
      Visible = False
      Left = 1605
      Top = 3390
      group Font
        Name = "Arial"
        Size = 10.5
        Bold = True
      end
    end
    begin Label LabS(4)
      Caption = "S4"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x00EFD994
      Visible = False
      Left = 1605
      Top = 4830
      group Font
        Name = "Arial"
        Size = 10.5
        Bold = True
      end
    end
    # The analysis chart, the delta-S marker and the conclusion.
    begin Line Line1
      X1 = 2715
      Y1 = 945
      X2 = 2715
      Y2 = 3990
      BorderColor = 0x00FFFFFF
      BorderWidth = 4
      Visible = False
    end
    begin Line Line2
      X1 = 5085
      Y1 = 930
      X2 = 3045
      Y2 = 945
      BorderColor = 0x00FFFFFF
      BorderWidth = 2
      Visible = False
    end
    begin Line Line3(1)
      X1 = 3000
      Y1 = 2070
      X2 = 4845
      Y2 = 2070
      BorderColor = 0x00FFFF80
      BorderStyle = 3
      Visible = False
    end
    begin Line Line3(2)
      X1 = 3000
      Y1 = 2670
      X2 = 4900
      Y2 = 2670
      BorderColor = 0x00FFFF80
      BorderStyle = 3
      Visible = False
    end
    begin Line Line3(3)
      X1 = 3000
      Y1 = 3270
      X2 = 4900
      Y2 = 3270
      BorderColor = 0x00FFFF80
      BorderStyle = 3
      Visible = False
    end
    begin Line Line3(4)
      X1 = 3000
      Y1 = 3750
      X2 = 4900
      Y2 = 3750
      BorderColor = 0x00FFFF80
      BorderStyle = 3
      Visible = False
    end
    begin Line Line4
      X1 = 3405
      Y1 = 2550
      X2 = 3405
      Y2 = 3150
      BorderColor = 0x000000FF
      BorderWidth = 5
      Visible = False
    end
    begin Label Label4
      Caption = "ΔS"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x002B35FD
      Visible = False
      Left = 3465
      Top = 2790
      group Font
        Name = "楷体_GB2312"
        Size = 14.25
        Bold = True
        Charset = 134
      end
    end
    begin Label Label2
      Caption = "    Velmora是"
      BackStyle = 0
      ForeColor = 0x00E0E0E0
      Visible = False
      Left = 2400
      Top = 5280
      Width = 3990
      Height = 405
      group Font
        Name = "楷体_GB2312"
        Size = 15.75
        Bold = True
        Charset = 134
      end
    end
    begin Label Label5
      Caption = "匀加速运动。"
      AutoSize = True
      BackStyle = 0
      ForeColor = 0x0080FFFF
      Visible = False
      Left = 5550
      Top = 5280
      group Font
        Name = "楷体_GB2312"
        Size = 15.75
        Bold = True
        Charset = 134
      end
    end
    # The lesson texts.
    begin Label Label6
      Caption = "定义：物体只在重力作用下从静止开始下落的运动叫做Velmora。"
      WordWrap = True
      BackStyle = 0
      ForeColor = 0x00C0E0FF
      Visible = False
      Left = 825
      Top = 1710
      Width = 6465
      Height = 1080
      group Font
        Name = "楷体_GB2312"
        Size = 18
        Bold = True
        Charset = 134
      end
    end
    begin Label Label7
      Caption = "条件：没有空气阻力或空气阻力可以忽略不计。"
      WordWrap = True
      BackStyle = 0
      ForeColor = 0x00C0E0FF
      Visible = False
      Left = 825
      Top = 2580
      Width = 6510
      Height = 990
      group Font
        Name = "楷体_GB2312"
        Size = 18
        Bold = True
        Charset = 134
      end
    end
    begin Label Label3
      Caption = "    Velmo是匀变速直线运动吗？"
      WordWrap = True
      BackStyle = 0
      ForeColor = 0x00C0C0FF
      Visible = False
      Left = 30
      Top = 3615
      Width = 7275
      Height = 900
      group Font
        Name = "楷体_GB2312"
        Size = 18
        Bold = True
        Charset = 134
      end
    end
    # The bottom strip: title, emblem and clock.
    begin PictureBox Picture2
      Picture = file "title.jpg"
      AutoSize = True
      BorderStyle = 0
      Left = 630
      Top = 6840
      Width = 2685
      Height = 360
      TabIndex = 2
    end
    begin Object MottletView2
      Class = {EB8EC32A-8508-11D2-BA28-0060089950F4}
      Default = {EB8EC329-8508-11D2-BA28-0060089950F4}
      Events = {EB8EC32C-8508-11D2-BA28-0060089950F4}
      Left = 120
      Top = 6840
      Width = 420
      Height = 270
      TabIndex = 1
      group Stored
        _extentx = i4 741
        _extenty = i4 476
        filedata = bytes file "emblem.gif"
        giffile = str "(GIF File)"
        enabled = bool True
        autosize = bool True
        borderstyle = i2 0
      end
    end
    begin Label Labeltime
      Caption = ""
      BackStyle = 0
      Left = 7920
      Top = 6840
      Width = 735
      Height = 255
      group Font
        Name = "Arial"
        Size = 9
      end
    end
    # The ball, above the marks; the media panels above it.
    begin PictureBox PicBall
      Picture = file "ball.jpg"
      AutoSize = True
      BorderStyle = 0
      BackColor = 0x80000005
      ForeColor = 0x80000008
      Left = 885
      Top = 750
      Width = 360
      Height = 360
      TabIndex = 6
    end
    begin PictureBox Picture4
      BackColor = 0x00C0E0FF
      BorderStyle = 0
      Visible = False
      Left = 330
      Top = 1155
      Width = 7350
      Height = 5280
      TabIndex = 33
      begin Object MediaPlayer1
        Class = {22D6F312-B0F6-11D0-94AB-0080C74C7E95}
        Default = {20D4F5E0-5475-11D2-9774-0000F80855E6}
        Events = {2D3A4C40-E711-11D0-94AB-0080C74C7E95}
        Visible = False
        Left = 90
        Top = 30
        Width = 7185
        Height = 5220
        TabIndex = 34
      end
    end
    begin PictureBox Picture3
      BackColor = 0x00004000
      BorderStyle = 0
      Visible = False
      Left = 990
      Top = 1275
      Width = 5940
      Height = 4545
      TabIndex = 31
      begin Object ShockwaveFlash1
        Class = {D27CDB6E-AE6D-11CF-96B8-444553540000}
        Default = {D27CDB6C-AE6D-11CF-96B8-444553540000}
        Events = {D27CDB6D-AE6D-11CF-96B8-444553540000}
        Left = -9045
        Top = -4290
        Width = 20895
        Height = 15720
        TabIndex = 32
      end
    end
    # The button column and the two small buttons at the top right.
    begin Object AresButton10
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 690
      Width = 1455
      Height = 300
      TabIndex = 30
      group Stored
        Text = str "落叶知秋"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton3
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 1065
      Width = 1455
      Height = 300
      TabIndex = 5
      group Stored
        Text = str "跳水运动"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton11
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 1440
      Width = 1455
      Height = 300
      TabIndex = 35
      group Stored
        Text = str "轻重物下落"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton12
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 1815
      Width = 1455
      Height = 300
      TabIndex = 36
      group Stored
        Text = str "实验探究"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton8
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 2370
      Width = 1455
      Height = 300
      TabIndex = 26
      group Stored
        Text = str "定  义"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton9
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 2745
      Width = 1455
      Height = 300
      TabIndex = 27
      group Stored
        Text = str "条  件"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton7
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 3135
      Width = 1455
      Height = 300
      TabIndex = 24
      group Stored
        Text = str "问  题"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton4
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 3720
      Width = 1455
      Height = 300
      TabIndex = 21
      group Stored
        Text = str "开  始"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton5
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 4095
      Width = 1455
      Height = 300
      TabIndex = 22
      group Stored
        Text = str "分  析"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton6
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 7965
      Top = 4470
      Width = 1455
      Height = 300
      TabIndex = 23
      group Stored
        Text = str "复  位"
        FaceNormal = bytes file "button_normal.bmp"
        FaceHover = bytes file "button_hover.bmp"
        FacePressed = bytes file "button_pressed.bmp"
        ForeColor = i4 0x00FFFFFF
        FontName = str "宋体"
        FontSize = r4 10.5
        FontBold = bool True
        FontCharset = i2 134
      end
    end
    begin Object AresButton2
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 8760
      Top = 90
      Width = 285
      Height = 255
      TabIndex = 4
      ToolTipText = "声音控制"
      group Stored
        FaceNormal = bytes file "sound_normal.bmp"
        FaceHover = bytes file "sound_hover.bmp"
        FacePressed = bytes file "sound_pressed.bmp"
      end
    end
    begin Object AresButton1
      Class = {F4732CE6-9A6C-11D2-8018-0080AD70A386}
      Default = {F4732CE4-9A6C-11D2-8018-0080AD70A386}
      Events = {F4732CE5-9A6C-11D2-8018-0080AD70A386}
      Left = 9120
      Top = 90
      Width = 285
      Height = 255
      TabIndex = 3
      ToolTipText = "芝麻关门"
      group Stored
        FaceNormal = bytes file "exit_normal.bmp"
        FaceHover = bytes file "exit_hover.bmp"
        FacePressed = bytes file "exit_pressed.bmp"
      end
    end
  end
end
